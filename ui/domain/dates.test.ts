import { describe, expect, it } from "vitest";
import { formatDateLabel, parseDateKey, toDateKey, todayKey, yesterdayKey } from "./dates";
import { calendarDays, useZone, ZONES } from "../testing/testZones";

// 2018 has Sao Paulo's midnight DST start (4 Nov); 2024 is a leap year.
const DAYS = calendarDays(2018, 2025);

describe.each(ZONES)("dates in $zone", (zone) => {
  useZone(zone);

  it("parseDateKey gives the first moment of every day, and toDateKey reads it back", () => {
    for (const [key, year, month, day] of DAYS) {
      const start = parseDateKey(key);
      expect(toDateKey(start), key).toBe(key);
      expect(toDateKey(new Date(start.getTime() - 1)), key).not.toBe(key);
      expect([start.getFullYear(), start.getMonth(), start.getDate()]).toEqual([year, month, day]);
    }
  });

  it("yesterdayKey steps back one calendar day from any time of day", () => {
    for (let i = 1; i < DAYS.length; i += 1) {
      const [key] = DAYS[i]!;
      const [previous] = DAYS[i - 1]!;
      const start = parseDateKey(key).getTime();
      const lastMs = parseDateKey(DAYS[i + 1]?.[0] ?? "2026-01-01").getTime() - 1;
      for (const moment of [start, start + 90 * 60_000, lastMs - 90 * 60_000, lastMs]) {
        expect(yesterdayKey(new Date(moment)), `${key} at ${new Date(moment).toString()}`).toBe(previous);
      }
    }
  });

  it.each([
    ["2024-03-01", "2024-02-29"],
    ["2025-03-01", "2025-02-28"],
    ["2000-03-01", "2000-02-29"],
    ["2100-03-01", "2100-02-28"],
    ["2025-01-01", "2024-12-31"],
    ["2025-03-31", "2025-03-30"],
    ["2025-10-27", "2025-10-26"],
    ["2018-11-05", "2018-11-04"],
  ])("yesterdayKey on %s is %s", (today, yesterday) => {
    expect(yesterdayKey(parseDateKey(today))).toBe(yesterday);
  });

  it("todayKey is the local date, with zero padding", () => {
    expect(todayKey(new Date(2025, 0, 5, 23, 59, 59, 999))).toBe("2025-01-05");
    expect(todayKey(new Date(2025, 0, 6, 0, 0, 0, 0))).toBe("2025-01-06");
    expect(toDateKey(parseDateKey("0099-07-04"))).toBe("0099-07-04");
  });

  it("formatDateLabel names today and yesterday, and writes other dates as d MMM y", () => {
    const justAfterMidnight = todayKey(new Date(2025, 0, 6, 0, 0, 0, 1));
    expect(formatDateLabel("2025-01-06", justAfterMidnight)).toBe("Today");
    expect(formatDateLabel("2025-01-05", justAfterMidnight)).toBe("Yesterday");
    expect(formatDateLabel("2025-01-04", justAfterMidnight)).toBe("4 Jan 2025");
    expect(formatDateLabel("2025-01-07", justAfterMidnight)).toBe("7 Jan 2025");
    expect(formatDateLabel("2024-12-31", todayKey(new Date(2025, 0, 1, 12)))).toBe("Yesterday");
  });
});

describe("formatDateLabel", () => {
  const now = todayKey(new Date(2030, 5, 15, 12));

  it("uses the English month abbreviations, Sep not Sept", () => {
    const labels = Array.from({ length: 12 }, (_, m) =>
      formatDateLabel(`2025-${String(m + 1).padStart(2, "0")}-05`, now),
    );
    expect(labels).toEqual(
      ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"].map(
        (month) => `5 ${month} 2025`,
      ),
    );
  });

  it("keeps a lenient key's numbers and calls text that is no date invalid", () => {
    expect(formatDateLabel("2025-1-5", now)).toBe("5 Jan 2025");
    for (const key of ["", "2025-01", "not a date", "2025-xx-05"]) {
      expect(Number.isNaN(parseDateKey(key).getTime()), key).toBe(true);
      expect(formatDateLabel(key, now), key).toBe("Invalid Date");
    }
  });
});

// Samoa moved across the date line by leaving out 30 Dec 2011: its clocks went
// from 29 Dec 23:59:59 straight to 31 Dec 00:00. The calendar still has the day.
describe("a day that local time skipped", () => {
  useZone({ zone: "Pacific/Apia", januaryOffset: -780 });

  it.each([
    // [moment, today, yesterday, label of 30 Dec 2011]
    [new Date(Date.UTC(2011, 11, 30, 10, 0, 0)), "2011-12-31", "2011-12-30", "Yesterday"],
    [new Date(Date.UTC(2011, 11, 31, 9, 59, 59)), "2011-12-31", "2011-12-30", "Yesterday"],
    [new Date(Date.UTC(2011, 11, 31, 10, 0, 0)), "2012-01-01", "2011-12-31", "30 Dec 2011"],
    [new Date(Date.UTC(2011, 11, 30, 9, 59, 59)), "2011-12-29", "2011-12-28", "30 Dec 2011"],
  ])("at %s today is %s and yesterday %s; 30 Dec reads %s", (now, today, yesterday, label) => {
    expect(todayKey(now)).toBe(today);
    expect(yesterdayKey(now)).toBe(yesterday);
    expect(formatDateLabel("2011-12-30", today)).toBe(label);
  });
});
