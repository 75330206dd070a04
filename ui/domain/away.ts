import { closeRunningStretch, type RunningStretch } from "./operations";
import type { TaskList } from "./task";

/**
 * A question waiting for the user: the running stretch was left unattended
 * from `from` to `to`. It names the stretch, so an answer given after the
 * stretch changed (in either window) changes nothing.
 */
export interface AwayQuestion extends RunningStretch, AwayPeriod {}

export interface AwayPeriod {
  readonly from: number;
  readonly to: number;
  /** Vorla itself was not running (quit, crashed or powered off), rather than the user away. */
  readonly closed?: boolean;
}

/** Keep counts the time away; the two discards close the stretch at the moment the user left. */
export type AwayAnswer = "keep" | "discard-and-stop" | "discard-and-continue";

/** The pending question, shared by both windows; "null" when there is none. */
export const AWAY_KEY = "vorla-away";

function isTime(value: unknown): value is number {
  return typeof value === "number" && Number.isFinite(value);
}

/** The stored question, or null for anything else. */
export function parseAwayQuestion(text: string | null): AwayQuestion | null {
  if (text === null) return null;
  try {
    const value: unknown = JSON.parse(text);
    if (typeof value !== "object" || value === null) return null;
    const { taskId, startedAt, from, to, closed } = value as Record<string, unknown>;
    if (typeof taskId !== "string" || !isTime(startedAt) || !isTime(from) || !isTime(to) || to < from) return null;
    return closed === true ? { taskId, startedAt, from, to, closed } : { taskId, startedAt, from, to };
  } catch {
    return null;
  }
}

export function encodeAwayQuestion(question: AwayQuestion | null): string {
  if (!question) return "null";
  const { taskId, startedAt, from, to, closed } = question;
  return JSON.stringify(closed ? { taskId, startedAt, from, to, closed } : { taskId, startedAt, from, to });
}

/** The running stretch the tray title names: the first running task's. */
export function runningStretch(tasks: TaskList): RunningStretch | null {
  const task = tasks.find((candidate) => candidate.isRunning);
  if (!task || typeof task.startedAt !== "number") return null;
  return { taskId: task.id, startedAt: task.startedAt };
}

/** The question, if the stretch it asks about is still the one running. */
export function stillOpen(tasks: TaskList, question: AwayQuestion | null): AwayQuestion | null {
  if (!question) return null;
  const stretch = runningStretch(tasks);
  return stretch && stretch.taskId === question.taskId && stretch.startedAt === question.startedAt ? question : null;
}

/**
 * The question to ask about a period away, merged with the one already
 * pending for the same stretch (a sleep reported by the shell and noticed by
 * a late clock tick is one absence). Time before the stretch began is not
 * its time away; what remains must last at least `minMs`. Null when there is
 * nothing to ask.
 */
export function awayQuestion(
  tasks: TaskList,
  period: AwayPeriod,
  minMs: number,
  pending: AwayQuestion | null,
): AwayQuestion | null {
  const stretch = runningStretch(tasks);
  const open = stillOpen(tasks, pending);
  if (!stretch) return null;
  const from = Math.max(period.from, stretch.startedAt);
  if (period.to <= from || period.to - from < minMs) return open;
  const closed = period.closed === true || open?.closed === true;
  const merged = open ? { ...open, from: Math.min(open.from, from), to: Math.max(open.to, period.to) } : null;
  const question = merged ?? { ...stretch, from, to: period.to };
  return closed ? { ...question, closed } : question;
}

/** The list after the user's answer, at `nowMs`. */
export function answerAway(tasks: TaskList, question: AwayQuestion, answer: AwayAnswer, nowMs: number): TaskList {
  switch (answer) {
    case "keep":
      return tasks;
    case "discard-and-stop":
      return closeRunningStretch(tasks, question, question.from);
    case "discard-and-continue":
      return closeRunningStretch(tasks, question, question.from, nowMs);
  }
}

const MINUTE_MS = 60_000;

/** The moment as the dialog shows it: to the nearest minute. */
export function toNearestMinute(ms: number): number {
  return Math.round(ms / MINUTE_MS) * MINUTE_MS;
}

/**
 * How long the period lasted, as the dialog says it beside its two moments:
 * between the moments as shown (each to the nearest minute), so that "from
 * 10:05 am to 10:10 am" always goes with "5 min". Under a minute, in seconds.
 */
export function formatAwayPeriod(period: AwayPeriod): string {
  const ms = period.to - period.from;
  return formatAwayDuration(ms < MINUTE_MS ? ms : toNearestMinute(period.to) - toNearestMinute(period.from));
}

/** "1 h 12 min", "45 min", "2 h"; under a minute, seconds. */
export function formatAwayDuration(ms: number): string {
  const seconds = Math.max(0, Math.floor(ms / 1000));
  if (seconds < 60) return `${seconds} s`;
  const minutes = Math.floor(seconds / 60);
  const hours = Math.floor(minutes / 60);
  if (hours === 0) return `${minutes} min`;
  return minutes % 60 === 0 ? `${hours} h` : `${hours} h ${minutes % 60} min`;
}
