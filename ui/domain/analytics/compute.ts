// The figures of the Analytics tab, recomputed from the whole task list on every drawing.
// A task's time, and its count as completed or pending, belong to its own date: focus
// intervals are not consulted, so a task still running after midnight keeps adding to
// the day it is dated.
import { compareDateKeys, isDateKey, shiftDateKey, shortDayMonth, todayKey } from "../dates";
import type { DateKey, Task, TaskList } from "../task";
import { focusSeconds } from "../time";
import type { DayStat, HoursPoint, RangeSummary, TodaySummary } from "./types";
import { DAY_SECONDS, MAX_RANGE_DAYS } from "./types";

/** Today's tasks in list order (the user's drag order), split by completion. A running task is pending. */
export function summarizeToday(tasks: TaskList, today: DateKey, nowMs: number): TodaySummary {
  const summary: TodaySummary = { pendingItems: [], completedItems: [], totalSeconds: 0 };
  for (const task of tasks) {
    if (task.date !== today) continue;
    const seconds = focusSeconds(task, nowMs);
    summary.totalSeconds += seconds;
    (task.completed ? summary.completedItems : summary.pendingItems).push({ task, seconds });
  }
  return summary;
}

/** Share of the 24-hour day, 0 to 100 and unrounded; it sets the fill of the utilisation bar. */
export function utilizationPercent(seconds: number): number {
  // One division rather than (s / day) × 100, so that exact halves such as 12,528 s = 14.5 % stay exact.
  return seconds > 0 ? Math.min(100, (seconds * 100) / DAY_SECONDS) : 0;
}

/**
 * The bar's fill in whole tenths of a percent (86.4 s of the day each), never
 * more than tracked. A running timer then moves the bar every minute and a
 * half instead of every second; WebKit redraws a bar whose width changes for
 * several frames after each change, so each second would cost many frames.
 */
export function utilizationBarPercent(seconds: number): number {
  return Math.floor(utilizationPercent(seconds) * 10) / 10;
}

/** "0%", "<0.1%", one decimal below 10 %, whole numbers from there; never above 100%. */
export function formatUtilization(seconds: number): string {
  const percent = utilizationPercent(seconds);
  if (percent === 0) return "0%";
  if (percent < 0.1) return "<0.1%";
  if (percent >= 10) return `${Math.round(percent)}%`;
  // Tenths straight from the seconds, so that halves round up: 6,264 s is 7.25 % and reads 7.3%.
  return `${(Math.round((seconds * 1000) / DAY_SECONDS) / 10).toFixed(1)}%`;
}

/** "45s used" under a minute, else "15h 36m used"; seconds past the minute are dropped, hours are not capped. */
export function formatUsedTime(seconds: number): string {
  const whole = Number.isFinite(seconds) ? Math.max(0, Math.floor(seconds)) : 0;
  if (whole > 0 && whole < 60) return `${whole}s used`;
  return `${Math.floor(whole / 3600)}h ${Math.floor((whole % 3600) / 60)}m used`;
}

/**
 * Every date from the earlier end through the later one, in order; ends may come
 * reversed. Only the first MAX_RANGE_DAYS dates are kept, so a chart never has more bars.
 */
export function rangeDays(a: DateKey, b: DateKey): DateKey[] {
  if (!isDateKey(a) || !isDateKey(b)) return [];
  const [first, lastKey] = compareDateKeys(a, b) <= 0 ? [a, b] : [b, a];
  const days: DateKey[] = [];
  for (let i = 0; i < MAX_RANGE_DAYS; i += 1) {
    const key = shiftDateKey(first, i);
    days.push(key);
    if (key === lastKey) break;
  }
  return days;
}

/** Short day label such as 5 Jan, without the year. */
export function formatDayLabel(key: DateKey): string {
  return shortDayMonth(key);
}

function emptyDay(dateKey: DateKey): DayStat {
  return { dateKey, label: formatDayLabel(dateKey), totalSeconds: 0, completedCount: 0, pendingCount: 0 };
}

function addTask(day: DayStat, task: Task, nowMs: number): void {
  day.totalSeconds += focusSeconds(task, nowMs);
  if (task.completed) day.completedCount += 1;
  else day.pendingCount += 1;
}

function sumOf(days: readonly DayStat[], figure: "totalSeconds" | "completedCount" | "pendingCount"): number {
  return days.reduce((sum, day) => sum + day[figure], 0);
}

/**
 * One DayStat per date of the window, dates without tasks included, and the totals
 * over them. Tasks dated outside the window, malformed dates included, count nowhere.
 */
export function summarizeRange(tasks: TaskList, start: DateKey, end: DateKey, nowMs: number): RangeSummary {
  const dailyStats = rangeDays(start, end).map(emptyDay);
  const byDate = new Map(dailyStats.map((day) => [day.dateKey, day]));
  for (const task of tasks) {
    const day = byDate.get(task.date);
    if (day) addTask(day, task, nowMs);
  }
  return {
    dailyStats,
    totalSeconds: sumOf(dailyStats, "totalSeconds"),
    completedCount: sumOf(dailyStats, "completedCount"),
    pendingCount: sumOf(dailyStats, "pendingCount"),
  };
}

/** One bar per day; the hours, rounded to two decimals, only set the bar's height. */
export function toHoursSeries(dailyStats: readonly DayStat[]): HoursPoint[] {
  // seconds / 36 is hundredths of an hour in one division, so exact halves round up.
  return dailyStats.map(({ label, totalSeconds }) => ({
    label,
    hours: Math.round(totalSeconds / 36) / 100,
    totalSeconds,
  }));
}

/** The local date n calendar days before now's, counted on the date itself. */
export function daysAgoKey(n: number, now: Date): DateKey {
  return shiftDateKey(todayKey(now), -n);
}
