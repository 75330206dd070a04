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

/** The calendar day before today; stepping the day, not 24 hours, keeps it right across DST changes. */
export function yesterdayKey(now: Date): DateKey {
  return toDateKey(startOfLocalDay(now.getFullYear(), now.getMonth(), now.getDate() - 1));
}

/**
 * The first moment of a date in local time. Nothing is validated: text that
 * is not a DateKey gives an invalid Date.
 */
export function parseDateKey(key: DateKey): Date {
  const [year = NaN, month = NaN, day = NaN] = key.split("-").map(Number);
  return startOfLocalDay(year, month - 1, day);
}

function startOfLocalDay(year: number, monthIndex: number, day: number): Date {
  // setFullYear rather than new Date(y, m, d), which reads years 0-99 as 1900-1999.
  // Where midnight is skipped by a DST change the engine moves forward to the
  // first real moment of the day.
  const date = new Date(2000, 0, 1);
  date.setFullYear(year, monthIndex, day);
  return date;
}

/** Day of the month and short month name, such as 5 Jan. */
export function shortDayMonth(date: Date): string {
  return `${date.getDate()} ${MONTHS[date.getMonth()]}`;
}

/** "Today", "Yesterday" (as seen from `today`) or a date such as 5 Jan 2025. */
export function formatDateLabel(key: DateKey, today: DateKey): string {
  if (key === today) return "Today";
  if (key === yesterdayKey(parseDateKey(today))) return "Yesterday";
  const date = parseDateKey(key);
  if (Number.isNaN(date.getTime())) return "Invalid Date";
  return `${date.getDate()} ${MONTHS[date.getMonth()]} ${date.getFullYear()}`;
}
