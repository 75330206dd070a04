import { shortDayMonth } from "../../domain/dates";
import type { DateKey } from "../../domain/task";

/** 10 Dec within today's year, 10 Dec 2025 beyond it. */
export function dayLabel(date: DateKey, today: DateKey): string {
  const day = shortDayMonth(date);
  return date.slice(0, 4) === today.slice(0, 4) ? day : `${day} ${date.slice(0, 4)}`;
}
