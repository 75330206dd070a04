import type { Task } from "./task";

/** Whole seconds of the stretch running now; 0 when stopped or when the clock reads before its start. */
export function runningSeconds(task: Task, nowMs: number): number {
  if (!task.isRunning || typeof task.startedAt !== "number") return 0;
  return Math.max(0, Math.floor((nowMs - task.startedAt) / 1000));
}

/** The task's focus time at a clock reading: closed stretches plus the running one. */
export function focusSeconds(task: Task, nowMs: number): number {
  return task.totalFocusTime + runningSeconds(task, nowMs);
}

function twoDigits(value: number): string {
  return String(value).padStart(2, "0");
}

/** HH:MM:SS; hours grow past 24 and past two digits. */
export function formatDuration(seconds: number): string {
  const whole = Number.isFinite(seconds) ? Math.max(0, Math.floor(seconds)) : 0;
  const hours = Math.floor(whole / 3600);
  const minutes = Math.floor((whole % 3600) / 60);
  return `${twoDigits(hours)}:${twoDigits(minutes)}:${twoDigits(whole % 60)}`;
}

/**
 * The task with its timer stopped at nowMs. The interval keeps exact
 * milliseconds; the total grows by whole seconds only. A clock set back
 * before the start closes no interval.
 */
export function stopTask(task: Task, nowMs: number): Task {
  if (!task.isRunning) return task;
  const { startedAt } = task;
  const closes = typeof startedAt === "number" && nowMs > startedAt;
  return {
    ...task,
    totalFocusTime: focusSeconds(task, nowMs),
    isRunning: false,
    startedAt: null,
    focusIntervals: closes ? [...task.focusIntervals, { start: startedAt, end: nowMs }] : [...task.focusIntervals],
  };
}
