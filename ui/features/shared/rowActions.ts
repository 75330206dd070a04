import type { OperationResult } from "../../domain/operations";
import type { Task } from "../../domain/task";

/** What a task row asks of its owner; the lists hand these down unchanged. */
export interface RowActions {
  /** Without it the row has no timer button (the completed list). */
  onToggleRunning?: (id: string) => void;
  onToggleCompleted: (id: string) => void;
  onRename: (id: string, name: string) => OperationResult;
  /** Sets the task's estimate in seconds, or takes it away with null. */
  onSetEstimate: (id: string, seconds: number | null) => void;
  onRequestDelete: (task: Task) => void;
  /** The days of the week the task repeats on, none to end it; without it the row offers no repetition. */
  onSetRepeat?: (id: string, days: readonly number[]) => void;
}
