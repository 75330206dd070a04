import type { DateKey, TaskList } from "./task";
import { focusSeconds } from "./time";

/** Each reminder on or off, with the length it keeps while off. */
export interface ReminderSettings {
  readonly notTracking: boolean;
  /** Minutes of activity with no timer running before "Not tracking". */
  readonly notTrackingMinutes: number;
  readonly stillRunning: boolean;
  /** Hours one timer runs before "Still running?". */
  readonly stillRunningHours: number;
  /** Whether reaching the daily goal is told, where there is a goal. */
  readonly goalReached: boolean;
}

/** Shared by both windows, as JSON. */
export const REMINDERS_KEY = "vorla-reminders";

export const NOT_TRACKING_MINUTES = { min: 5, max: 60 } as const;
export const STILL_RUNNING_HOURS = { min: 1, max: 8 } as const;

export const DEFAULT_REMINDERS: ReminderSettings = {
  notTracking: false,
  notTrackingMinutes: 15,
  stillRunning: false,
  stillRunningHours: 2,
  goalReached: false,
};

function wholeIn(value: unknown, range: { min: number; max: number }, fallback: number): number {
  return typeof value === "number" && Number.isInteger(value) && value >= range.min && value <= range.max
    ? value
    : fallback;
}

/** The stored reminders; anything missing or unusable takes its default (off). */
export function parseReminders(text: string | null): ReminderSettings {
  let value: unknown = null;
  try {
    value = text === null ? null : JSON.parse(text);
  } catch {
    // Unreadable: every reminder stays off.
  }
  const stored = typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};
  const d = DEFAULT_REMINDERS;
  return {
    notTracking: stored.notTracking === true,
    notTrackingMinutes: wholeIn(stored.notTrackingMinutes, NOT_TRACKING_MINUTES, d.notTrackingMinutes),
    stillRunning: stored.stillRunning === true,
    stillRunningHours: wholeIn(stored.stillRunningHours, STILL_RUNNING_HOURS, d.stillRunningHours),
    goalReached: stored.goalReached === true,
  };
}

export function encodeReminders(settings: ReminderSettings): string {
  const { notTracking, notTrackingMinutes, stillRunning, stillRunningHours, goalReached } = settings;
  return JSON.stringify({ notTracking, notTrackingMinutes, stillRunning, stillRunningHours, goalReached });
}

/** The daily goal another part of Vorla sets; null when there is none. */
export const DAILY_GOAL_KEY = "vorla-daily-goal";

export function parseDailyGoal(text: string | null): { hours: number } | null {
  try {
    const value: unknown = text === null ? null : JSON.parse(text);
    if (typeof value !== "object" || value === null) return null;
    const { hours } = value as Record<string, unknown>;
    return typeof hours === "number" && Number.isFinite(hours) && hours > 0 ? { hours } : null;
  } catch {
    return null;
  }
}

const HOUR_MS = 3_600_000;

/** When the running timer will have run `hours` in one stretch; null when none runs. */
export function stillRunningDueAt(tasks: TaskList, hours: number): number | null {
  const running = tasks.find((task) => task.isRunning && typeof task.startedAt === "number");
  return running?.startedAt != null ? running.startedAt + hours * HOUR_MS : null;
}

/**
 * When the day's tracked time reaches the goal: at once if it has, later if
 * one of the day's tasks runs, else null (nothing will change it).
 */
export function goalDueAt(tasks: TaskList, today: DateKey, hours: number, nowMs: number): number | null {
  const todays = tasks.filter((task) => task.date === today);
  const leftMs = hours * HOUR_MS - todays.reduce((sum, task) => sum + focusSeconds(task, nowMs), 0) * 1000;
  if (leftMs <= 0) return nowMs;
  return todays.some((task) => task.isRunning) ? nowMs + leftMs : null;
}

/** The task whose timer ran last: the running one, else the one whose stretch ended latest. */
export function lastRunTask(tasks: TaskList): { id: string; name: string } | null {
  let best: { id: string; name: string; end: number } | null = null;
  for (const task of tasks) {
    if (task.isRunning) return task;
    for (const { end } of task.focusIntervals) if (!best || end > best.end) best = { ...task, end };
  }
  return best && { id: best.id, name: best.name };
}
