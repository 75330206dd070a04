import type { DateKey } from "./task";

// Fixed rather than Intl: the web engine's en-IN data abbreviates September
// as "Sept", and the labels should read Jan to Dec everywhere.
const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];

function pad(value: number, width: number): string {
  return String(value).padStart(width, "0");
}

/** The local calendar date of a moment. */
export function toDateKey(moment: Date): DateKey {
  return `${pad(moment.getFullYear(), 4)}-${pad(moment.getMonth() + 1, 2)}-${pad(moment.getDate(), 2)}`;
}

export function todayKey(now: Date): DateKey {
  return toDateKey(now);
}

/**
 * A date on the calendar alone, held in UTC so that stepping days never meets
 * local time: a DST change or a day a zone skipped (Samoa left out 30 Dec
 * 2011) would otherwise move the result. Read it back with the UTC getters.
 */
function calendarDate(year: number, monthIndex: number, day: number): Date {
  // setUTCFullYear rather than Date.UTC, which reads years 0-99 as 1900-1999.
  const date = new Date(0);
  date.setUTCFullYear(year, monthIndex, day);
  return date;
}

function keyOfCalendarDate(date: Date): DateKey {
  return `${pad(date.getUTCFullYear(), 4)}-${pad(date.getUTCMonth() + 1, 2)}-${pad(date.getUTCDate(), 2)}`;
}

/** A key's date on the calendar, read leniently (2025-1-5 is 5 Jan); text that is no date gives an invalid Date. */
function calendarDateOfKey(key: DateKey): Date {
  const [year = NaN, month = NaN, day = NaN] = key.split("-").map(Number);
  return calendarDate(year, month - 1, day);
}

/** Whether the text is a real date written as a DateKey (2025-02-30 and 2025-1-5 are not). */
export function isDateKey(key: string): boolean {
  const date = calendarDateOfKey(key);
  return !Number.isNaN(date.getTime()) && keyOfCalendarDate(date) === key;
}

/** Negative when a's date comes before b's, 0 when they are the same date, positive after. */
export function compareDateKeys(a: DateKey, b: DateKey): number {
  return calendarDateOfKey(a).getTime() - calendarDateOfKey(b).getTime();
}

/** The day of the week of a DateKey's date, 0 for Sunday to 6 for Saturday; NaN for text that is no date. */
export function weekdayOfKey(key: DateKey): number {
  return calendarDateOfKey(key).getUTCDay();
}

/** The date `days` calendar days after a DateKey's (before, when negative). */
export function shiftDateKey(key: DateKey, days: number): DateKey {
  const date = calendarDateOfKey(key);
  return keyOfCalendarDate(calendarDate(date.getUTCFullYear(), date.getUTCMonth(), date.getUTCDate() + days));
}

/** The calendar day before today's, counted on the date, not 24 hours back. */
export function yesterdayKey(now: Date): DateKey {
  return shiftDateKey(todayKey(now), -1);
}

/**
 * The first moment of a date in local time. Nothing is validated: text that
 * is not a DateKey gives an invalid Date.
 */
export function parseDateKey(key: DateKey): Date {
  const [year = NaN, month = NaN, day = NaN] = key.split("-").map(Number);
  return startOfLocalDay(year, month - 1, day);
}

/** The first moment of a day in local time; the day may run past its month's end (day 0 is the month before's last). */
export function startOfLocalDay(year: number, monthIndex: number, day: number): Date {
  // setFullYear rather than new Date(y, m, d), which reads years 0-99 as 1900-1999.
  // Where midnight is skipped by a DST change the engine moves forward to the
  // first real moment of the day.
  const date = new Date(2000, 0, 1);
  date.setFullYear(year, monthIndex, day);
  return date;
}

/** Day of the month and short month name of a DateKey, such as 5 Jan; "Invalid Date" for text that is no date. */
export function shortDayMonth(key: DateKey): string {
  const date = calendarDateOfKey(key);
  if (Number.isNaN(date.getTime())) return "Invalid Date";
  return `${date.getUTCDate()} ${MONTHS[date.getUTCMonth()]}`;
}

/** "Today", "Yesterday" (as seen from `today`) or a date such as 5 Jan 2025. */
export function formatDateLabel(key: DateKey, today: DateKey): string {
  if (key === today) return "Today";
  if (key === shiftDateKey(today, -1)) return "Yesterday";
  const date = calendarDateOfKey(key);
  if (Number.isNaN(date.getTime())) return "Invalid Date";
  return `${date.getUTCDate()} ${MONTHS[date.getUTCMonth()]} ${date.getUTCFullYear()}`;
}
