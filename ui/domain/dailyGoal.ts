import { todayKey } from "./dates";
import { estimateText, hoursMinutes, parseEstimate } from "./estimate";
import type { DateKey, TaskList } from "./task";
import { focusSeconds } from "./time";

/** Hours of tracked time aimed for each day; null while no goal is set (the default). */
export type DailyGoal = { readonly hours: number } | null;

/** Its own key, shared by both windows, as JSON. */
export const DAILY_GOAL_KEY = "vorla-daily-goal";

/** The goals the header menu offers, in hours. */
export const GOAL_CHOICES = [2, 4, 6, 8] as const;

/** What typing a goal gave: a goal, none (an empty field), or why it was refused. */
export type GoalInput = { goal: DailyGoal } | { error: string };

export const GOAL_FORMAT_ERROR = "Type hours like 5, 5.5 or 5h30.";
export const GOAL_RANGE_ERROR = "A daily goal is between 15 minutes and 24 hours.";

const BARE_HOURS = /^\d+(?:[.,]\d+)?$/;

/**
 * Reads a goal as typed: a bare number is hours ("5", "5.5", "5,5"), and the
 * estimate's forms ("5h30", "90m", "5:30") read as they do there. Whole minutes.
 */
export function parseGoalHours(text: string): GoalInput {
  const trimmed = text.trim();
  if (trimmed === "") return { goal: null };
  let minutes: number;
  if (BARE_HOURS.test(trimmed)) {
    minutes = Math.round(Number(trimmed.replace(",", ".")) * 60);
  } else {
    const parsed = parseEstimate(trimmed);
    if ("error" in parsed || parsed.seconds === null) return { error: GOAL_FORMAT_ERROR };
    minutes = parsed.seconds / 60;
  }
  if (minutes < 15 || minutes > 24 * 60) return { error: GOAL_RANGE_ERROR };
  return { goal: { hours: minutes / 60 } };
}

/** A goal as the menu names it: "6 hours a day", "5h30 a day". */
export function goalChoiceText(hours: number): string {
  return Number.isInteger(hours)
    ? `${hours} ${hours === 1 ? "hour" : "hours"} a day`
    : `${estimateText(hours * 3600)} a day`;
}

/** The stored goal; anything missing or unusable is no goal. */
export function parseDailyGoal(text: string | null): DailyGoal {
  let value: unknown;
  try {
    value = text === null ? null : JSON.parse(text);
  } catch {
    return null;
  }
  const hours = typeof value === "object" && value !== null ? (value as Record<string, unknown>).hours : undefined;
  return typeof hours === "number" && hours > 0 && hours <= 24 ? { hours } : null;
}

export function encodeDailyGoal(goal: DailyGoal): string {
  return JSON.stringify(goal === null ? null : { hours: goal.hours });
}

/** The time tracked on a date's tasks at a clock reading, running stretch included. */
export function dayTrackedSeconds(tasks: TaskList, date: DateKey, nowMs: number): number {
  return tasks.reduce((sum, task) => (task.date === date ? sum + focusSeconds(task, nowMs) : sum), 0);
}

/** "Today 3:10 of 6:00 goal", or "... goal reached"; changes once a minute at most. */
export function goalText(trackedSeconds: number, goal: { hours: number }): string {
  const goalSeconds = goal.hours * 3600;
  const tracked = hoursMinutes(trackedSeconds);
  return trackedSeconds >= goalSeconds
    ? `Today ${tracked}, goal of ${hoursMinutes(goalSeconds)} reached`
    : `Today ${tracked} of ${hoursMinutes(goalSeconds)} goal`;
}

/** The tray tooltip's goal line for today at a clock reading; empty while no goal is set. */
export function goalTrayLine(tasks: TaskList, nowMs: number, goal: DailyGoal): string {
  if (goal === null) return "";
  return goalText(dayTrackedSeconds(tasks, todayKey(new Date(nowMs)), nowMs), goal);
}
