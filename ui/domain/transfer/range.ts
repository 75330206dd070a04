import { compareDateKeys, isDateKey } from "../dates";
import type { DateKey, TaskList } from "../task";

/** Days to export, both ends included; null leaves that end open. */
export interface DateRange {
  readonly from: DateKey | null;
  readonly to: DateKey | null;
}

export const ALL_DATES: DateRange = { from: null, to: null };

/** Why the range cannot be used, or null when it can. */
export function rangeError(range: DateRange): string | null {
  for (const end of [range.from, range.to]) {
    if (end !== null && !isDateKey(end)) return `“${end}” is not a date; write it as YYYY-MM-DD.`;
  }
  if (range.from !== null && range.to !== null && compareDateKeys(range.from, range.to) > 0) {
    return `The range starts (${range.from}) after it ends (${range.to}).`;
  }
  return null;
}

/**
 * The tasks whose date lies in the range, in stored order. An open range
 * takes every task, even one whose date key is not a real date, so an export
 * of everything is the whole list.
 */
export function tasksInRange(tasks: TaskList, range: DateRange): TaskList {
  const { from, to } = range;
  if (from === null && to === null) return tasks;
  return tasks.filter(
    (task) =>
      isDateKey(task.date) &&
      (from === null || compareDateKeys(task.date, from) >= 0) &&
      (to === null || compareDateKeys(task.date, to) <= 0),
  );
}
