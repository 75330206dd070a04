import { rangeDays } from "./compute";
import type { DateKey, TaskList } from "../task";
import { focusSeconds } from "../time";

/** Planned against tracked time over the tasks of a window that carry an estimate. */
export interface EstimateSummary {
  /** How many tasks of the window have an estimate. */
  estimatedCount: number;
  /** Of those, how many ran past it. */
  overCount: number;
  estimatedSeconds: number;
  /** The time tracked on those tasks; tasks without an estimate have nothing to compare with. */
  trackedSeconds: number;
}

/** Sums the estimates of the window's tasks (ends may come reversed) and the time tracked on them. */
export function summarizeEstimates(tasks: TaskList, start: DateKey, end: DateKey, nowMs: number): EstimateSummary {
  const days = new Set(rangeDays(start, end));
  const summary: EstimateSummary = { estimatedCount: 0, overCount: 0, estimatedSeconds: 0, trackedSeconds: 0 };
  for (const task of tasks) {
    if (task.estimateSeconds === undefined || !days.has(task.date)) continue;
    const tracked = focusSeconds(task, nowMs);
    summary.estimatedCount += 1;
    summary.estimatedSeconds += task.estimateSeconds;
    summary.trackedSeconds += tracked;
    if (tracked > task.estimateSeconds) summary.overCount += 1;
  }
  return summary;
}
