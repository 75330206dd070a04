import { compareDateKeys } from "./dates";
import { randomTaskId, type NewId } from "./ids";
import { newTask, type DateKey, type Task, type TaskList } from "./task";
import { sameName } from "./text";

/**
 * Pending tasks of days before `date` that were never carried on. A task
 * that was carried on stays where its time was tracked but is no longer
 * open work: the task that continues it is. A running task is left out: it
 * is being worked on, and Today already points to it. So is a task of a
 * repeating series: the next day brings its own.
 */
export function unfinishedBefore(tasks: TaskList, date: DateKey): Task[] {
  const carried = new Set(tasks.flatMap((task) => (task.carriedFrom === undefined ? [] : [task.carriedFrom])));
  return tasks.filter(
    (task) =>
      !task.completed &&
      !task.isRunning &&
      task.repeat === undefined &&
      compareDateKeys(task.date, date) < 0 &&
      !carried.has(task.id),
  );
}

/** Whether `date` has a task of that name already (the names of one date are unique). */
export function nameTakenOn(tasks: TaskList, name: string, date: DateKey): boolean {
  return tasks.some((task) => task.date === date && sameName(task.name, name));
}

export interface CarryOutcome {
  readonly tasks: TaskList;
  /** How many of the asked tasks are now on the date. */
  readonly moved: number;
  /** The asked tasks left where they were, because the date already has a task of that name. */
  readonly clashes: readonly Task[];
}

function hasTrackedTime(task: Task): boolean {
  return task.totalFocusTime > 0 || task.focusIntervals.length > 0;
}

/** The task on `date`: itself moved when nothing was tracked, else a fresh task continuing it. */
function carriedTask(task: Task, date: DateKey, newId: NewId): Task {
  if (!hasTrackedTime(task)) return { ...task, date };
  return { ...newTask(newId(), task.name, date), carriedFrom: task.id };
}

/**
 * Brings the unfinished earlier tasks among `ids` to `date`, in the order of
 * the list. Tracked time stays on the day it was tracked: a task without any
 * simply changes its date, one with some stays and gets a pending follower on
 * `date`. A name `date` already has (or that an earlier task of the same move
 * took) is not moved twice. Moved and new tasks go to the end of the date's list.
 */
export function carryForward(
  tasks: TaskList,
  ids: readonly string[],
  date: DateKey,
  newId: NewId = randomTaskId,
): CarryOutcome {
  const asked = new Set(ids);
  const chosen = unfinishedBefore(tasks, date).filter((task) => asked.has(task.id));
  const names = tasks.filter((task) => task.date === date).map((task) => task.name);
  const arriving: Task[] = [];
  const clashes: Task[] = [];
  for (const task of chosen) {
    if (names.some((name) => sameName(name, task.name))) {
      clashes.push(task);
      continue;
    }
    names.push(task.name);
    arriving.push(carriedTask(task, date, newId));
  }
  if (arriving.length === 0) return { tasks, moved: 0, clashes };
  const leaving = new Set(arriving.map((task) => task.id));
  return { tasks: [...tasks.filter((task) => !leaving.has(task.id)), ...arriving], moved: arriving.length, clashes };
}
