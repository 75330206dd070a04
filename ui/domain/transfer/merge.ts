import { encodeFresh } from "../codec";
import type { Task, TaskList } from "../task";
import { stopTask } from "../time";

export interface ImportMerge {
  /** The list after the import. */
  readonly tasks: TaskList;
  readonly added: number;
  readonly updated: number;
  readonly unchanged: number;
}

/**
 * A task from a file arrives stopped. An export says when it was written: a
 * stretch running then is closed at that moment, the time it surely ran (none
 * when the moment reads before the start, as a clock set back can give).
 * Without that moment the stretch is dropped, not closed: when it really ended
 * is unknown, and a guess would invent time.
 */
export function arrivedStopped(task: Task, exportedAt: number | null = null): Task {
  const closed = task.isRunning && exportedAt !== null ? stopTask(task, exportedAt) : task;
  return closed.isRunning || closed.startedAt !== null ? { ...closed, isRunning: false, startedAt: null } : closed;
}

const sameRecord = (a: Task, b: Task): boolean => encodeFresh([a]) === encodeFresh([b]);

/**
 * Merges a file's tasks by id: a file task replaces the task with its id in
 * place, new ids are added at the end in the file's order, every other task
 * stays. A task equal to the one already kept is unchanged, and so is one
 * that differs only in running in the list now, where it goes on running.
 */
export function mergeImport(current: TaskList, file: readonly Task[], exportedAt: number | null = null): ImportMerge {
  const byId = new Map(current.map((task, index) => [task.id, index]));
  const next = [...current];
  const added: Task[] = [];
  let updated = 0;
  let unchanged = 0;
  for (const fileTask of file) {
    const index = byId.get(fileTask.id);
    const arriving = arrivedStopped(fileTask, exportedAt);
    if (index === undefined) {
      added.push(arriving);
      continue;
    }
    const kept = next[index]!;
    if (sameRecord(kept, fileTask) || sameRecord(kept, arriving)) {
      unchanged += 1;
    } else {
      next[index] = arriving;
      updated += 1;
    }
  }
  const changed = updated > 0 || added.length > 0;
  return { tasks: changed ? [...next, ...added] : current, added: added.length, updated, unchanged };
}

function tasksWord(count: number): string {
  return count === 1 ? "1 task" : `${count} tasks`;
}

/** What the preview says happens to a timer running in the file; null when none runs there. */
export function runningNote(file: readonly Task[], exportedAt: number | null): string | null {
  if (!file.some((task) => task.isRunning)) return null;
  return exportedAt === null
    ? "A timer running in the file arrives stopped, without its unfinished stretch."
    : "A timer running in the file arrives stopped, with the time it ran until the file was exported.";
}

/** The preview line, e.g. "12 tasks will be added, 3 updated, 0 unchanged". */
export function mergeSummary({ added, updated, unchanged }: ImportMerge): string {
  return `${tasksWord(added)} will be added, ${updated} updated, ${unchanged} unchanged`;
}
