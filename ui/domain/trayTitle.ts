import { formatCountdown, type FocusBreak } from "./focusCycle";
import type { TaskList } from "./task";
import { focusSeconds, formatDuration } from "./time";

/** The running time inside the title: the shell steps it once a second by itself. */
export interface TitleClock {
  prefix: string;
  /** The task's closed stretches, whole seconds. */
  secondsBefore: number;
  /** The running stretch's start, epoch milliseconds. */
  startedAt: number;
  /** The milliseconds of the wall clock at which the page's clock ticks: the title steps with the rows. */
  phaseMs?: number;
  /** Counts down to this moment (epoch milliseconds) instead of up, followed by `suffix`. */
  countdownTo?: number;
  /** What follows the time: " left" after a countdown, then the tooltip's second line when there is one. */
  suffix?: string;
}

/** Said after a countdown. */
export const COUNTDOWN_SUFFIX = " left";

/** The tray title as sent: its text now, and the clock in it while a timer runs. */
export interface TrayTitle {
  title: string;
  clock?: TitleClock;
}

/** What the focus cycles show instead of the running time: the period's end, or a break's. */
export interface TitleCountdown {
  focusEndsAt: number | null;
  focusBreak: FocusBreak | null;
}

/** What the title shows besides the running task. */
export interface TitleExtras {
  countdown?: TitleCountdown;
  /** The daily goal's line, on a line of its own that the shell shows in the tooltip only. */
  detail?: string;
  /** The device whose timer runs, when it is another one than this. */
  runningOn?: string | null;
}

/**
 * "● name · HH:MM:SS" for the first running task in list order, else "".
 * With focus cycles on, "● name · 12:04 left" for the focus period, and
 * "Break · 4:59 left" during a break. Another device's timer says where it
 * runs: "● name · running on Laptop · HH:MM:SS". A `detail` follows on a
 * line of its own, with or without a running timer.
 */
export function trayTitle(
  tasks: TaskList,
  nowMs: number,
  { countdown, detail = "", runningOn = null }: TitleExtras = {},
): TrayTitle {
  const after = detail === "" ? "" : `\n${detail}`;
  const running = tasks.find((task) => task.isRunning);
  const focusBreak = countdown?.focusBreak;
  if (!running && focusBreak && focusBreak.to > nowMs) {
    return counting("Break \u00B7 ", focusBreak.to, 0, focusBreak.from, nowMs, after);
  }
  if (!running) return { title: after };
  const where = runningOn === null ? "" : `running on ${runningOn} \u00B7 `;
  const prefix = `\u25CF ${running.name} \u00B7 ${where}`;
  const endsAt = countdown?.focusEndsAt;
  if (typeof endsAt === "number" && typeof running.startedAt === "number") {
    return counting(prefix, endsAt, running.totalFocusTime, running.startedAt, nowMs, after);
  }
  const title = prefix + formatDuration(focusSeconds(running, nowMs)) + after;
  const { startedAt, totalFocusTime } = running;
  if (typeof startedAt !== "number") return { title };
  const clock: TitleClock = { prefix, secondsBefore: totalFocusTime, startedAt };
  if (after !== "") clock.suffix = after;
  return { title, clock };
}

function counting(
  prefix: string,
  to: number,
  secondsBefore: number,
  startedAt: number,
  nowMs: number,
  after: string,
): TrayTitle {
  const suffix = COUNTDOWN_SUFFIX + after;
  return {
    title: prefix + formatCountdown(to - nowMs) + suffix,
    clock: { prefix, secondsBefore, startedAt, countdownTo: to, suffix },
  };
}

/** What tells two titles apart, whatever their clock reads now. */
export function titleKey({ title, clock }: TrayTitle): string {
  return clock ? JSON.stringify(clock) : JSON.stringify(title);
}
