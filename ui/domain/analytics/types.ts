import type { DateKey, Task } from "../task";

/** The day against which utilisation is measured, in seconds. */
export const DAY_SECONDS = 86400;
/** The most dates a window's day list holds. */
export const MAX_RANGE_DAYS = 90;

/** A task with its time at the clock reading, in whole seconds. */
export interface TaskTimeItem {
  task: Task;
  seconds: number;
}

export interface TodaySummary {
  pendingItems: TaskTimeItem[];
  completedItems: TaskTimeItem[];
  totalSeconds: number;
}

/** One date of a window. */
export interface DayStat {
  dateKey: DateKey;
  /** Short day label, as "5 Jan". */
  label: string;
  totalSeconds: number;
  completedCount: number;
  pendingCount: number;
}

export interface RangeSummary {
  dailyStats: DayStat[];
  totalSeconds: number;
  completedCount: number;
  pendingCount: number;
}

/** One bar of the time chart: hours rounded to two decimals set its height, the seconds are exact. */
export interface HoursPoint {
  label: string;
  hours: number;
  totalSeconds: number;
}

export type AnalyticsPeriod = "today" | "last7" | "custom";
