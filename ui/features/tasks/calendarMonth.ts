import { parseDateKey, startOfLocalDay, toDateKey } from "../../domain/dates";
import type { DateKey } from "../../domain/task";

/** A calendar month; `month` counts from 0 (January) as Date does. */
export interface YearMonth {
  readonly year: number;
  readonly month: number;
}

const MONTH_NAMES = [
  "January",
  "February",
  "March",
  "April",
  "May",
  "June",
  "July",
  "August",
  "September",
  "October",
  "November",
  "December",
];

/** The month a date lies in. */
export function monthOf(key: DateKey): YearMonth {
  const date = parseDateKey(key);
  return { year: date.getFullYear(), month: date.getMonth() };
}

/** The month `delta` months away; steps across year ends in both directions. */
export function shiftMonth({ year, month }: YearMonth, delta: number): YearMonth {
  const index = year * 12 + month + delta;
  return { year: Math.floor(index / 12), month: ((index % 12) + 12) % 12 };
}

/** Month title such as January 2025. */
export function monthTitle({ year, month }: YearMonth): string {
  return `${MONTH_NAMES[month]} ${year}`;
}

/** A day spelled out for assistive technology, e.g. 5 January 2025. */
export function spokenDay({ year, month }: YearMonth, day: number): string {
  return `${day} ${MONTH_NAMES[month]} ${year}`;
}

export interface MonthGrid {
  /** Empty cells before day 1: its weekday, Sunday 0 to Saturday 6. */
  readonly leadingBlanks: number;
  readonly dayCount: number;
  /** Week rows the month needs. */
  readonly rows: number;
}

/** The layout of a month in a Sunday-first grid that shows no neighbouring days. */
export function monthGrid(view: YearMonth): MonthGrid {
  const leadingBlanks = startOfLocalDay(view.year, view.month, 1).getDay();
  // Day 0 of the next month is the last day of this one.
  const dayCount = startOfLocalDay(view.year, view.month + 1, 0).getDate();
  return { leadingBlanks, dayCount, rows: Math.ceil((leadingBlanks + dayCount) / 7) };
}

/** The DateKey of a day of the month. */
export function dayKey(view: YearMonth, day: number): DateKey {
  return toDateKey(startOfLocalDay(view.year, view.month, day));
}

export type CalendarDayLook = "selected" | "today" | "plain";

/** The selected date's look wins over today's. */
export function calendarDayLook(key: DateKey, selectedDate: DateKey, today: DateKey): CalendarDayLook {
  if (key === selectedDate) return "selected";
  if (key === today) return "today";
  return "plain";
}
