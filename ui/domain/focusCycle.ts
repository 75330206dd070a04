import type { TaskList } from "./task";

/** Whether a running timer counts down focus periods, and how long each part lasts, in whole minutes. */
export interface FocusCycleSettings {
  readonly enabled: boolean;
  readonly focusMinutes: number;
  readonly shortBreakMinutes: number;
  readonly longBreakMinutes: number;
}

/** Shared by both windows, as JSON. */
export const FOCUS_CYCLES_KEY = "vorla-focus-cycles";

export const DEFAULT_FOCUS_CYCLES: FocusCycleSettings = {
  enabled: false,
  focusMinutes: 25,
  shortBreakMinutes: 5,
  longBreakMinutes: 15,
};

/** Every this many focus periods, the break is the long one. */
export const LONG_BREAK_EVERY = 4;

export const FOCUS_MINUTES = { min: 1, max: 120 } as const;
export const BREAK_MINUTES = { min: 1, max: 60 } as const;

const MINUTE_MS = 60_000;

function minutesIn(value: unknown, range: { min: number; max: number }, fallback: number): number {
  return typeof value === "number" && Number.isInteger(value) && value >= range.min && value <= range.max
    ? value
    : fallback;
}

/** The stored settings; each part that is missing or unusable takes its default. */
export function parseFocusCycles(text: string | null): FocusCycleSettings {
  let value: unknown = null;
  try {
    value = text === null ? null : JSON.parse(text);
  } catch {
    // Unreadable: the defaults stand.
  }
  const stored = typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};
  const d = DEFAULT_FOCUS_CYCLES;
  return {
    enabled: typeof stored.enabled === "boolean" ? stored.enabled : d.enabled,
    focusMinutes: minutesIn(stored.focusMinutes, FOCUS_MINUTES, d.focusMinutes),
    shortBreakMinutes: minutesIn(stored.shortBreakMinutes, BREAK_MINUTES, d.shortBreakMinutes),
    longBreakMinutes: minutesIn(stored.longBreakMinutes, BREAK_MINUTES, d.longBreakMinutes),
  };
}

export function encodeFocusCycles(settings: FocusCycleSettings): string {
  const { enabled, focusMinutes, shortBreakMinutes, longBreakMinutes } = settings;
  return JSON.stringify({ enabled, focusMinutes, shortBreakMinutes, longBreakMinutes });
}

/** Where the cycle stands at a clock reading. */
export interface CycleState {
  /** Focus periods finished since the cycle began. */
  readonly done: number;
  /** Focus milliseconds in the current period so far. */
  readonly focusMs: number;
  /** When the last finished period ended; null when none has in this cycle. */
  readonly endedAt: number | null;
  /** When the current period ends if the running timer goes on; null while no timer counts. */
  readonly endsAt: number | null;
}

type Stretch = readonly [start: number, end: number];

/**
 * Every stretch of focus, closed or running, oldest first and merged where
 * they touch. The running one reaches `countsTo`: the clock, or the moment
 * the user left while the away question waits.
 */
function focusStretches(tasks: TaskList, countsTo: number): Stretch[] {
  const all: Stretch[] = [];
  for (const task of tasks) {
    for (const { start, end } of task.focusIntervals) if (end > start) all.push([start, end]);
    // A timer started this very moment counts too: it ends the pause before it.
    if (task.isRunning && typeof task.startedAt === "number" && countsTo >= task.startedAt) {
      all.push([task.startedAt, countsTo]);
    }
  }
  all.sort((a, b) => a[0] - b[0]);
  const merged: Stretch[] = [];
  for (const stretch of all) {
    const last = merged[merged.length - 1];
    if (last && stretch[0] <= last[1]) merged[merged.length - 1] = [last[0], Math.max(last[1], stretch[1])];
    else merged.push(stretch);
  }
  return merged;
}

/**
 * The cycle, derived from the tracked stretches alone: focus periods fill
 * with focus time wherever it was tracked (pauses only pause them, a
 * stretch over midnight is one), and a pause as long as the long break
 * starts the cycle over. Nothing is added to or taken from the tracked
 * time; the cycle only reads it. `heldAt` is the moment the user left,
 * while the away question waits: the running time stands there.
 */
export function cycleAt(
  tasks: TaskList,
  settings: FocusCycleSettings,
  nowMs: number,
  heldAt: number | null = null,
): CycleState {
  const periodMs = settings.focusMinutes * MINUTE_MS;
  const restartMs = settings.longBreakMinutes * MINUTE_MS;
  const countsTo = heldAt === null ? nowMs : Math.min(nowMs, heldAt);
  let done = 0;
  let focusMs = 0;
  let endedAt: number | null = null;
  let lastEnd = -Infinity;
  for (const [start, end] of focusStretches(tasks, countsTo)) {
    if (start - lastEnd >= restartMs) {
      done = 0;
      focusMs = 0;
      endedAt = null;
    }
    let from = start;
    while (focusMs + (end - from) >= periodMs) {
      from += periodMs - focusMs;
      endedAt = from;
      done += 1;
      focusMs = 0;
    }
    focusMs += end - from;
    lastEnd = end;
  }
  const counting = heldAt === null && tasks.some((task) => task.isRunning && typeof task.startedAt === "number");
  return { done, focusMs, endedAt, endsAt: counting ? nowMs + periodMs - focusMs : null };
}

/** The break after `done` finished periods: the long one after every fourth. */
export function breakMinutes(settings: FocusCycleSettings, done: number): { minutes: number; long: boolean } {
  const long = done > 0 && done % LONG_BREAK_EVERY === 0;
  return { minutes: long ? settings.longBreakMinutes : settings.shortBreakMinutes, long };
}

/** A break the user took: the timer of `taskId` stopped at `from`, back at `to`. */
export interface FocusBreak {
  readonly taskId: string;
  readonly from: number;
  readonly to: number;
}

/** The break running now, shared by both windows; "null" when none. */
export const FOCUS_BREAK_KEY = "vorla-focus-break";

export function parseFocusBreak(text: string | null): FocusBreak | null {
  try {
    const value: unknown = text === null ? null : JSON.parse(text);
    if (typeof value !== "object" || value === null) return null;
    const { taskId, from, to } = value as Record<string, unknown>;
    if (typeof taskId !== "string" || typeof from !== "number" || typeof to !== "number") return null;
    return Number.isFinite(from) && Number.isFinite(to) && to > from ? { taskId, from, to } : null;
  } catch {
    return null;
  }
}

export function encodeFocusBreak(focusBreak: FocusBreak | null): string {
  if (!focusBreak) return "null";
  const { taskId, from, to } = focusBreak;
  return JSON.stringify({ taskId, from, to });
}

/** What is left of a period or a break, rounded up: "12:04", "1:05:00"; never below "0:00". */
export function formatCountdown(ms: number): string {
  const seconds = Math.max(0, Math.ceil(ms / 1000));
  const hours = Math.floor(seconds / 3600);
  const minutes = Math.floor((seconds % 3600) / 60);
  const rest = String(seconds % 60).padStart(2, "0");
  return hours > 0 ? `${hours}:${String(minutes).padStart(2, "0")}:${rest}` : `${minutes}:${rest}`;
}
