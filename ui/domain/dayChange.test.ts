import { describe, expect, it } from "vitest";
import { toDateKey } from "./dates";
import { useZone, ZONES } from "../testing/testZones";
import { msUntilNextDay } from "./dayChange";

describe.each(ZONES)("msUntilNextDay in $zone", (zone) => {
  useZone(zone);

  it.each([
    [[2025, 0, 5, 9, 0], "2025-01-06"],
    [[2024, 11, 31, 23, 59, 59, 999], "2025-01-01"],
    [[2024, 1, 28, 12], "2024-02-29"],
    // DST changes in Europe and the United States; Sao Paulo's midnight DST start.
    [[2025, 2, 30, 1, 0], "2025-03-31"],
    [[2025, 9, 26, 12, 0], "2025-10-27"],
    [[2025, 2, 9, 12, 0], "2025-03-10"],
    [[2018, 10, 3, 22, 0], "2018-11-04"],
  ])("from %j lands on the first moment of %s", (parts, nextKey) => {
    // Built inside the test, after the zone switch.
    const [year = 0, month = 0, ...rest] = parts;
    const now = new Date(year, month, ...rest);
    const wait = msUntilNextDay(now);
    expect(toDateKey(new Date(now.getTime() + wait))).toBe(nextKey);
    expect(toDateKey(new Date(now.getTime() + wait - 1))).toBe(toDateKey(now));
  });
});
