import { isDateKey, todayKey } from "../domain/dates";
import { DUPLICATE_NAME_ERROR, EMPTY_NAME_ERROR, type OperationResult } from "../domain/operations";
import type { DateKey, Task, TaskList } from "../domain/task";
import { sameName, trimName } from "../domain/text";

/**
 * The shell asks the main page to act on the list (for the command line, the
 * bus and the desktop's actions) by dispatching this event on its window, with
 * `detail` = { id?, action, name?, date? }. With an `id` it waits for
 * `answer_action`.
 */
export const ACTION_EVENT = "vorla-action";

export type PageActionName = "start" | "stop" | "toggle" | "add" | "today";

export interface PageAction {
  id?: number;
  action: PageActionName;
  name?: string;
  date?: DateKey;
}

const ACTIONS: readonly string[] = ["start", "stop", "toggle", "add", "today"] satisfies PageActionName[];

export const NOTHING_RAN_ERROR = "No task has run yet: name the task to start.";
export const COMPLETED_ERROR = "This task is completed for this date.";
export const NOT_A_DATE_ERROR = "That is not a date.";

/** The event's action, or null when it is not one. */
export function readPageAction(detail: unknown): PageAction | null {
  if (typeof detail !== "object" || detail === null) return null;
  const { id, action, name, date } = detail as Record<string, unknown>;
  if (typeof action !== "string" || !ACTIONS.includes(action)) return null;
  if (id !== undefined && !(Number.isSafeInteger(id) && (id as number) > 0)) return null;
  if (name !== undefined && typeof name !== "string") return null;
  if (date !== undefined && typeof date !== "string") return null;
  return { id: id as number | undefined, action: action as PageActionName, name, date };
}

/** What the actions need of the task store. */
export interface ActionStore {
  getState(): { tasks: TaskList };
  addTask(name: string, date: DateKey): OperationResult;
  toggleTaskRunning(id: string): void;
}

const done: OperationResult = { success: true };

function refused(error: string): OperationResult {
  return { success: false, error };
}

/**
 * The task that ran last: the one running, else the one whose stretch ended
 * latest. Stretches that end after `nowMs` (the sample's evening, a clock set
 * back) did not run yet.
 */
function lastRun(tasks: TaskList, nowMs: number): Task | undefined {
  let last: Task | undefined;
  let lastEnd = -Infinity;
  for (const task of tasks) {
    const ends = task.focusIntervals.map(({ end }) => end).filter((end) => end <= nowMs);
    const end = task.isRunning ? Infinity : Math.max(-Infinity, ...ends);
    if (end > lastEnd) [last, lastEnd] = [task, end];
  }
  return last;
}

/** Starts today's task of that name, adding it when there is none. */
function startNamed(store: ActionStore, name: string, today: DateKey): OperationResult {
  const trimmed = trimName(name);
  if (trimmed === "") return refused(EMPTY_NAME_ERROR);
  const find = () => store.getState().tasks.find((task) => task.date === today && sameName(task.name, trimmed));
  if (!find()) {
    const added = store.addTask(trimmed, today);
    if (!added.success) return added;
  }
  const task = find();
  if (!task) return refused(DUPLICATE_NAME_ERROR);
  if (task.completed) return refused(COMPLETED_ERROR);
  if (!task.isRunning) store.toggleTaskRunning(task.id);
  return done;
}

/** The last task again: itself when it is today's, else today's task of its name. */
function startLast(store: ActionStore, today: DateKey, nowMs: number): OperationResult {
  const last = lastRun(store.getState().tasks, nowMs);
  if (!last) return refused(NOTHING_RAN_ERROR);
  if (last.isRunning) return done;
  return startNamed(store, last.name, today);
}

function stopAll(store: ActionStore): OperationResult {
  for (const task of store.getState().tasks.filter((candidate) => candidate.isRunning)) {
    store.toggleTaskRunning(task.id);
  }
  return done;
}

/**
 * Does `action` through the store, under the same rules as the page's own
 * controls. "add" without a name and "today" are the window's business.
 */
export function performPageAction(store: ActionStore, action: PageAction, now: Date): OperationResult {
  const today = todayKey(now);
  switch (action.action) {
    case "start":
      return action.name === undefined ? startLast(store, today, now.getTime()) : startNamed(store, action.name, today);
    case "stop":
      return stopAll(store);
    case "toggle":
      return store.getState().tasks.some((task) => task.isRunning)
        ? stopAll(store)
        : startLast(store, today, now.getTime());
    case "add": {
      if (action.name === undefined) return done;
      if (action.date !== undefined && !isDateKey(action.date)) return refused(NOT_A_DATE_ERROR);
      const result = store.addTask(action.name, action.date ?? today);
      return result.success || result.error ? result : refused(EMPTY_NAME_ERROR);
    }
    case "today":
      return done;
  }
}
