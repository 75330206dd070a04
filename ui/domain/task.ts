/** A local calendar date written as YYYY-MM-DD, e.g. 2025-01-05. */
export type DateKey = string;

/** One closed stretch of timed work, in epoch milliseconds; end >= start. */
export interface FocusInterval {
  readonly start: number;
  readonly end: number;
}

/**
 * One task of one date. The member order here is also the member order in
 * storage, so keep them in this order.
 */
export interface Task {
  readonly id: string;
  readonly name: string;
  readonly date: DateKey;
  readonly completed: boolean;
  /** Whole seconds of closed stretches; the running stretch is not in it. */
  readonly totalFocusTime: number;
  readonly isRunning: boolean;
  /** Epoch milliseconds the running stretch began, or null when stopped. */
  readonly startedAt: number | null;
  readonly focusIntervals: readonly FocusInterval[];
  /** The time planned for the task, whole seconds; absent when none was set. */
  readonly estimateSeconds?: number;
  /** The id of the earlier task this one continues, when it was carried over from another day. */
  readonly carriedFrom?: string;
  /** The tasks of one repeating series share this id and this rule. */
  readonly seriesId?: string;
  readonly repeat?: Repeat;
  /**
   * Members written by a newer Vorla that this one does not know. They are
   * kept as they were, so an older copy of the app never strips them.
   */
  readonly unknownFields?: Readonly<Record<string, unknown>>;
}

/**
 * How a task repeats: the days of the week (0 Sunday to 6 Saturday) it comes
 * back on, and the last date an occurrence was made, so that no date gets one
 * twice, not even after the user deleted it.
 */
export interface Repeat {
  readonly days: readonly number[];
  readonly last: DateKey;
}

/** Operations never change a list in place, so lists are read-only. */
export type TaskList = readonly Task[];

/** A pending task that has never run. */
export function newTask(id: string, name: string, date: DateKey): Task {
  return { id, name, date, completed: false, totalFocusTime: 0, isRunning: false, startedAt: null, focusIntervals: [] };
}
