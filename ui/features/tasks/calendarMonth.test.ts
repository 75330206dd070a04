import { describe, expect, it } from "vitest";
import { useZone, ZONES } from "../../testing/testZones";
import { calendarDayLook, dayKey, monthGrid, monthOf, monthTitle, shiftMonth, type YearMonth } from "./calendarMonth";

const jan2025: YearMonth = { year: 2025, month: 0 };

describe.each(ZONES)("month grid in $zone", (zone) => {
  useZone(zone);

  it.each([
    // February 2026 starts on a Sunday and fills exactly four rows.
    { year: 2026, month: 1, leadingBlanks: 0, dayCount: 28, rows: 4 },
    // March 2025 starts on a Saturday and needs six rows.
    { year: 2025, month: 2, leadingBlanks: 6, dayCount: 31, rows: 6 },
    { year: 2024, month: 1, leadingBlanks: 4, dayCount: 29, rows: 5 },
    { year: 2100, month: 1, leadingBlanks: 1, dayCount: 28, rows: 5 },
    { year: 2000, month: 1, leadingBlanks: 2, dayCount: 29, rows: 5 },
    // Sao Paulo's clocks skipped midnight on 4 Nov 2018: the first day is still counted.
    { year: 2018, month: 10, leadingBlanks: 4, dayCount: 30, rows: 5 },
    // Years below 100 stay as written (proleptic Gregorian: 1 Jan 45 was a Sunday).
    { year: 45, month: 0, leadingBlanks: 0, dayCount: 31, rows: 5 },
  ])("$year month $month lays out as $leadingBlanks blanks, $dayCount days, $rows rows", ({ year, month, ...grid }) => {
    expect(monthGrid({ year, month })).toEqual(grid);
  });

  it.each([
    [jan2025, 5, "2025-01-05"],
    [{ year: 2018, month: 10 }, 4, "2018-11-04"],
    [{ year: 2024, month: 1 }, 29, "2024-02-29"],
    [{ year: 45, month: 11 }, 31, "0045-12-31"],
  ])("%o day %i is %s, and lies in that month", (view, day, key) => {
    expect(dayKey(view, day)).toBe(key);
    expect(monthOf(key)).toEqual(view);
  });
});

describe("shiftMonth", () => {
  it.each([
    [jan2025, -1, { year: 2024, month: 11 }],
    [{ year: 2024, month: 11 }, 1, jan2025],
    [jan2025, 3, { year: 2025, month: 3 }],
    [jan2025, -13, { year: 2023, month: 11 }],
    [jan2025, 24, { year: 2027, month: 0 }],
    [{ year: 1, month: 0 }, -1, { year: 0, month: 11 }],
  ])("%o by %i is %o", (view, delta, expected) => {
    expect(shiftMonth(view, delta)).toEqual(expected);
  });
});

it.each([
  [jan2025, "January 2025"],
  [{ year: 2025, month: 8 }, "September 2025"],
  [{ year: 2024, month: 11 }, "December 2024"],
])("month title of %o is %s", (view, title) => {
  expect(monthTitle(view)).toBe(title);
});

it.each([
  ["2025-01-05", "2025-01-05", "2025-01-05", "selected"],
  ["2025-01-05", "2025-01-05", "2025-01-06", "selected"],
  ["2025-01-06", "2025-01-05", "2025-01-06", "today"],
  ["2025-01-07", "2025-01-05", "2025-01-06", "plain"],
] as const)("day %s with %s selected and today %s looks %s", (key, selected, today, look) => {
  expect(calendarDayLook(key, selected, today)).toBe(look);
});
