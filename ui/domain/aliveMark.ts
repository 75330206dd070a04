import type { AwayPeriod } from "./away";

/**
 * The last moment the main window is known to have run with a timer running,
 * in epoch milliseconds. It is renewed while the clock runs, not only at
 * quit, so that a crash or a power cut leaves one behind too.
 */
export const ALIVE_KEY = "vorla-alive";

/**
 * How often the mark is renewed while the main window shows: the time Vorla
 * was closed is overstated by at most this much.
 */
export const ALIVE_EVERY_MS = 15_000;

/**
 * How often it is renewed while the main window is hidden: each write wakes
 * the engine's storage process, which matters most while the app sits in the
 * tray for hours. A crash then overstates the closed time by at most a minute.
 */
export const ALIVE_HIDDEN_EVERY_MS = 60_000;

/** What the user chose about time away: asked or not, and after how long. */
export interface AwayAsking {
  readonly enabled: boolean;
  readonly thresholdMs: number;
}

export function parseAliveMark(text: string | null): number | null {
  const value = text === null ? NaN : Number(text);
  return Number.isFinite(value) && value > 0 ? value : null;
}

/**
 * The time Vorla was not running, from its last mark to `now`, to be asked
 * about like time away; null when it is not to be asked about. The running
 * stretch's own start and the threshold are the away question's to apply.
 */
export function closedPeriod(lastAlive: number | null, now: number, asking: AwayAsking): AwayPeriod | null {
  if (!asking.enabled || lastAlive === null || now - lastAlive < asking.thresholdMs) return null;
  return { from: lastAlive, to: now, closed: true };
}
