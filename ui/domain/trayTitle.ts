import type { TaskList } from "./task";
import { focusSeconds, formatDuration } from "./time";

/** The running time inside the title: the shell steps it once a second by itself. */
export interface TitleClock {
  prefix: string;
  /** What follows the time: the tooltip's second line, when there is one. */
  suffix?: string;
  /** The task's closed stretches, whole seconds. */
  secondsBefore: number;
  /** The running stretch's start, epoch milliseconds. */
  startedAt: number;
  /** The milliseconds of the wall clock at which the page's clock ticks: the title steps with the rows. */
  phaseMs?: number;
}

/** The tray title as sent: its text now, and the clock in it while a timer runs. */
export interface TrayTitle {
  title: string;
  clock?: TitleClock;
}

/**
 * "● name · HH:MM:SS" for the first running task in list order, else "". A
 * `detail` (the daily goal's line) follows on a line of its own, which the
 * shell shows in the tooltip only, with or without a running timer.
 */
export function trayTitle(tasks: TaskList, nowMs: number, detail = ""): TrayTitle {
  const after = detail === "" ? "" : `\n${detail}`;
  const running = tasks.find((task) => task.isRunning);
  if (!running) return { title: after };
  const prefix = `\u25CF ${running.name} \u00B7 `;
  const title = prefix + formatDuration(focusSeconds(running, nowMs)) + after;
  const { startedAt, totalFocusTime } = running;
  if (typeof startedAt !== "number") return { title };
  const clock: TitleClock = { prefix, secondsBefore: totalFocusTime, startedAt };
  if (after !== "") clock.suffix = after;
  return { title, clock };
}

/** What tells two titles apart, whatever their clock reads now. */
export function titleKey({ title, clock }: TrayTitle): string {
  return clock ? JSON.stringify(clock) : JSON.stringify(title);
}
