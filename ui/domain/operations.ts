import { randomTaskId, type NewId } from "./ids";
import { sampleTasks } from "./sample";
import { newTask, type DateKey, type Task, type TaskList } from "./task";
import { sameName, trimName } from "./text";
import { stopTask } from "./time";

export interface OperationResult {
  success: boolean;
  /** A message for the user; present only on the refusals that have one. */
  error?: string;
}

export interface OperationOutcome {
  tasks: TaskList;
  result: OperationResult;
}

export const DUPLICATE_NAME_ERROR = "A task with this name already exists for this date.";
export const EMPTY_NAME_ERROR = "Task name cannot be empty.";

// Every operation hands back the very list it was given when nothing changes,
// so callers can tell by identity that there is nothing to save.

function refuse(tasks: TaskList, error?: string): OperationOutcome {
  return { tasks, result: error === undefined ? { success: false } : { success: false, error } };
}

function succeed(tasks: TaskList): OperationOutcome {
  return { tasks, result: { success: true } };
}

function indexOfId(tasks: TaskList, id: string): number {
  return tasks.findIndex((task) => task.id === id);
}

export function addTask(tasks: TaskList, name: string, date: DateKey, newId: NewId = randomTaskId): OperationOutcome {
  const trimmed = trimName(name);
  if (trimmed === "") return refuse(tasks);
  if (tasks.some((task) => task.date === date && sameName(task.name, trimmed))) {
    return refuse(tasks, DUPLICATE_NAME_ERROR);
  }
  return succeed([...tasks, newTask(newId(), trimmed, date)]);
}

export function renameTask(tasks: TaskList, id: string, name: string): OperationOutcome {
  const trimmed = trimName(name);
  if (trimmed === "") return refuse(tasks, EMPTY_NAME_ERROR);
  const index = indexOfId(tasks, id);
  const target = tasks[index];
  if (!target) return refuse(tasks);
  const clash = tasks.some((task) => task.id !== id && task.date === target.date && sameName(task.name, trimmed));
  if (clash) return refuse(tasks, DUPLICATE_NAME_ERROR);
  if (target.name === trimmed) return succeed(tasks);
  return succeed(tasks.with(index, { ...target, name: trimmed }));
}

/** Sets the time planned for a task, or with null takes it away. */
export function setTaskEstimate(tasks: TaskList, id: string, seconds: number | null): TaskList {
  const index = indexOfId(tasks, id);
  const target = tasks[index];
  if (!target || (target.estimateSeconds ?? null) === seconds) return tasks;
  const next: { -readonly [K in keyof Task]: Task[K] } = { ...target, estimateSeconds: seconds ?? undefined };
  // Taken away, the member goes too: the record reads as one that never had it.
  if (seconds === null) delete next.estimateSeconds;
  return tasks.with(index, next);
}

/**
 * Starts or stops a task's timer. Starting stops every other running task at
 * the same nowMs, so one stretch closes at the very millisecond the next begins.
 */
export function toggleTaskRunning(tasks: TaskList, id: string, nowMs: number): TaskList {
  const index = indexOfId(tasks, id);
  const target = tasks[index];
  if (!target || target.completed) return tasks;
  if (target.isRunning) return tasks.with(index, stopTask(target, nowMs));
  return tasks.map((task, i) => (i === index ? { ...task, isRunning: true, startedAt: nowMs } : stopTask(task, nowMs)));
}

/** A running stretch, named by its task and the moment it began. */
export interface RunningStretch {
  readonly taskId: string;
  readonly startedAt: number;
}

/**
 * Closes a running stretch at `atMs`, so time after that moment is not
 * counted; with `reopenAtMs` the task runs again from then. A moment before
 * the stretch began closes it without counting anything. When the stretch no
 * longer runs (stopped, restarted, deleted or checked off meanwhile, perhaps
 * in the other window) the list stays as it is.
 */
export function closeRunningStretch(
  tasks: TaskList,
  stretch: RunningStretch,
  atMs: number,
  reopenAtMs?: number,
): TaskList {
  const index = indexOfId(tasks, stretch.taskId);
  const target = tasks[index];
  if (!target || !target.isRunning || target.startedAt !== stretch.startedAt) return tasks;
  const closed = stopTask(target, atMs);
  if (reopenAtMs === undefined || closed.completed) return tasks.with(index, closed);
  // Never reopen before the close: the two stretches must not overlap.
  return tasks.with(index, { ...closed, isRunning: true, startedAt: Math.max(reopenAtMs, atMs) });
}

/** Checks a task off (stopping its timer first) or puts it back to pending. */
export function toggleTaskCompleted(tasks: TaskList, id: string, nowMs: number): TaskList {
  const index = indexOfId(tasks, id);
  const target = tasks[index];
  if (!target) return tasks;
  const next = target.completed ? { ...target, completed: false } : { ...stopTask(target, nowMs), completed: true };
  return tasks.with(index, next);
}

/** Removes the task; a running stretch goes with it. */
export function deleteTask(tasks: TaskList, id: string): TaskList {
  const index = indexOfId(tasks, id);
  return index < 0 ? tasks : tasks.toSpliced(index, 1);
}

/**
 * Puts a date's pending tasks in the caller's order. The caller passes the
 * whole pending list of that date; it goes to the end of the stored list,
 * which no view shows because views filter by date and keep stored order.
 */
export function reorderPendingTasks(tasks: TaskList, selectedDate: DateKey, newOrder: TaskList): TaskList {
  const others = tasks.filter((task) => task.date !== selectedDate || task.completed);
  return [...others, ...newOrder];
}

/** Fresh sample data replacing every task of every date. */
export function loadSampleData(now: Date = new Date()): TaskList {
  return sampleTasks(now);
}

export function clearAllTasks(): TaskList {
  return [];
}
