import type { FocusInterval, Task, TaskList } from "../task";

const sameIntervals = (a: readonly FocusInterval[], b: readonly FocusInterval[]) =>
  a.length === b.length && a.every((interval, i) => interval.start === b[i]!.start && interval.end === b[i]!.end);

/** Whether the merged task says nothing new about the local one. */
function sameSynced(merged: Task, local: Task): boolean {
  return (
    merged.name === local.name &&
    merged.date === local.date &&
    merged.completed === local.completed &&
    merged.isRunning === local.isRunning &&
    merged.startedAt === local.startedAt &&
    merged.totalFocusTime === local.totalFocusTime &&
    sameIntervals(merged.focusIntervals, local.focusIntervals)
  );
}

/**
 * The merged list with what sync does not carry (estimates, repeats, where a
 * task was carried from, members of newer versions) kept from the local list.
 * Tasks the merge leaves as they are stay the same objects, and a list the
 * merge leaves as it is stays the same list, so nothing is saved or redrawn.
 */
export function withLocalFields(merged: TaskList, local: TaskList): TaskList {
  const byId = new Map(local.map((task) => [task.id, task]));
  const tasks = merged.map((task): Task => {
    const mine = byId.get(task.id);
    if (!mine) return task;
    if (sameSynced(task, mine)) return mine;
    const { estimateSeconds, carriedFrom, seriesId, repeat, unknownFields } = mine;
    const extra = { estimateSeconds, carriedFrom, seriesId, repeat, unknownFields };
    const kept = Object.fromEntries(Object.entries(extra).filter(([, value]) => value !== undefined));
    return { ...task, ...kept };
  });
  const same = tasks.length === local.length && tasks.every((task, i) => task === local[i]);
  return same ? local : tasks;
}
