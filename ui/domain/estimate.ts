/** What typing an estimate gave: seconds, none (an empty field clears it), or why it was refused. */
export type EstimateInput = { seconds: number | null } | { error: string };

/** The longest estimate taken: a task planned beyond this is a project, not a task. */
export const MAX_ESTIMATE_HOURS = 999;

export const ESTIMATE_FORMAT_ERROR = "Type a time like 45m, 1h30 or 1:30.";
export const ESTIMATE_RANGE_ERROR = `An estimate is between 1 minute and ${MAX_ESTIMATE_HOURS} hours.`;

const NUMBER = String.raw`(\d+(?:[.,]\d+)?)`;
const HOURS = String.raw`(?:h|hrs?|hours?)`;
const MINUTES = String.raw`(?:m|mins?|minutes?)`;
// "1h30", "1h 30m", "1.5h", "45m", "45" (a bare number is minutes, as the "30" of "1h30" is).
const UNITS = new RegExp(String.raw`^(?:${NUMBER}\s*${HOURS})?\s*(?:${NUMBER}\s*${MINUTES}?)?$`, "i");
// "1:30" is hours and minutes, as a clock writes them.
const CLOCK = /^(\d+):([0-5]\d)$/;

const amount = (text: string | undefined): number => (text ? Number(text.replace(",", ".")) : 0);

function minutesOf(text: string): number | null {
  const clock = CLOCK.exec(text);
  if (clock) return amount(clock[1]) * 60 + amount(clock[2]);
  const units = UNITS.exec(text);
  if (!units || (units[1] === undefined && units[2] === undefined)) return null;
  return amount(units[1]) * 60 + amount(units[2]);
}

/** Reads an estimate as typed: "45m", "1h30", "1h", "1:30", "1.5h" or "90" (minutes). */
export function parseEstimate(text: string): EstimateInput {
  const trimmed = text.trim();
  if (trimmed === "") return { seconds: null };
  const minutes = minutesOf(trimmed);
  if (minutes === null) return { error: ESTIMATE_FORMAT_ERROR };
  // Estimates are planned in whole minutes.
  const whole = Math.round(minutes);
  if (whole < 1 || whole > MAX_ESTIMATE_HOURS * 60) return { error: ESTIMATE_RANGE_ERROR };
  return { seconds: whole * 60 };
}

/** An estimate as the field shows it again: "45m", "2h", "1h30". */
export function estimateText(seconds: number): string {
  const minutes = Math.round(seconds / 60);
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  if (hours === 0) return `${rest}m`;
  return rest === 0 ? `${hours}h` : `${hours}h${String(rest).padStart(2, "0")}`;
}

/** H:MM, whole minutes gone by (an hour and ten minutes is "1:10"); hours grow past 24. */
export function hoursMinutes(seconds: number): string {
  const whole = Number.isFinite(seconds) ? Math.max(0, Math.floor(seconds / 60)) : 0;
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, "0")}`;
}

/** "1:10 / 1:30": tracked time against the estimate. */
export function againstEstimate(trackedSeconds: number, estimateSeconds: number): string {
  return `${hoursMinutes(trackedSeconds)} / ${hoursMinutes(estimateSeconds)}`;
}

/** The share of the estimate used, in percent; past 100 when the task ran over. */
export function estimatePercent(trackedSeconds: number, estimateSeconds: number): number {
  return estimateSeconds > 0 ? (trackedSeconds / estimateSeconds) * 100 : 0;
}
