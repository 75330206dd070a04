import type { RunningOn } from "../domain/sync/runningOn";
import type { AwayQuestion } from "../domain/away";
import type { DateKey, TaskList } from "../domain/task";
import type { UndoOffer } from "./undoSlot";
import type { Pace } from "./paceSlot";

export interface TaskStoreState extends Pace {
  readonly tasks: TaskList;
  readonly pendingTasks: TaskList;
  readonly completedTasks: TaskList;
  readonly selectedDate: DateKey;
  readonly currentTimeMs: number;
  /**
   * True from a failed write (to storage or to the copy on disk) until a
   * write succeeds: changes are not being kept.
   */
  readonly saveFailed: boolean;
  /**
   * The time away waiting for an answer, about the stretch running now. While
   * it waits, `currentTimeMs` stands still at the moment the user left.
   */
  readonly awayQuestion: AwayQuestion | null;
  /** The last destructive change made in this window, while it can still be undone. */
  readonly undoOffer: UndoOffer | null;
  /** Another device's timer, as sync tells it: its row and the tray title say where it runs. */
  readonly runningOn: RunningOn | null;
}

function forDate(tasks: TaskList, date: DateKey, completed: boolean): TaskList {
  return tasks.filter((task) => task.date === date && task.completed === completed);
}

/** The selected date's pending and completed tasks. */
export function dayLists(tasks: TaskList, date: DateKey) {
  return { pendingTasks: forDate(tasks, date, false), completedTasks: forDate(tasks, date, true) };
}

/** While a question waits, the shown time stands at the moment the user left. */
export function frozenClock(state: TaskStoreState): TaskStoreState {
  const question = state.awayQuestion;
  return question && state.currentTimeMs > question.from ? { ...state, currentTimeMs: question.from } : state;
}

/** Whether `next` changes any field of `state`. */
export function changes(state: TaskStoreState, next: Partial<TaskStoreState>): boolean {
  return (Object.keys(next) as Array<keyof TaskStoreState>).some((key) => next[key] !== state[key]);
}
