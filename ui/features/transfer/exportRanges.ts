import { shiftDateKey } from "../../domain/dates";
import type { DateKey } from "../../domain/task";
import type { DateRange } from "../../domain/transfer/range";

export type RangeChoice = "all" | "last7" | "last30" | "today";

/** The ranges the header menu's export offers; a custom window is the Analytics tab's. */
export const RANGE_CHOICES: ReadonlyArray<{ value: RangeChoice; label: string }> = [
  { value: "all", label: "All dates" },
  { value: "last30", label: "Last 30 days" },
  { value: "last7", label: "Last 7 days" },
  { value: "today", label: "Today" },
];

export function rangeOf(choice: RangeChoice, today: DateKey): DateRange {
  if (choice === "all") return { from: null, to: null };
  if (choice === "today") return { from: today, to: today };
  return { from: shiftDateKey(today, choice === "last7" ? -6 : -29), to: today };
}
