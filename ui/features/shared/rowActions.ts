import type { OperationResult } from "../../domain/operations";
import type { Task } from "../../domain/task";

/** What a task row asks of its owner; the lists hand these down unchanged. */
export interface RowActions {
  /** Without it the row has no timer button (the completed list). */
  onToggleRunning?: (id: string) => void;
  onToggleCompleted: (id: string) => void;
  onRename: (id: string, name: string) => OperationResult;
  onRequestDelete: (task: Task) => void;
  /** The days of the week the task repeats on, none to end it; without it the row offers no repetition. */
  onSetRepeat?: (id: string, days: readonly number[]) => void;
}
