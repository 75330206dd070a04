import { describe, expect, it } from "vitest";
import { parseDateKey, todayKey, yesterdayKey } from "../dates";
import { sampleTasks } from "../sample";
import { frozen, makeTask } from "../../testing/testTasks.mjs";
import { calendarDays, useZone, ZONES } from "../../testing/testZones";
import { formatDuration } from "../time";
import {
  daysAgoKey,
  formatDayLabel,
  formatUsedTime,
  formatUtilization,
  rangeDays,
  summarizeRange,
  summarizeToday,
  toHoursSeries,
  utilizationBarPercent,
  utilizationPercent,
} from "./compute";

const T = 1_736_000_000_000;
const DAY = "2025-01-05";

const ids = (items: Array<{ task: { id: string }; seconds: number }>) =>
  items.map((item) => [item.task.id, item.seconds]);

describe("an empty task list", () => {
  it("gives empty today lists, zero totals and one zero day for the today window", () => {
    expect(summarizeToday([], DAY, T)).toEqual({ pendingItems: [], completedItems: [], totalSeconds: 0 });
    expect(summarizeRange([], DAY, DAY, T)).toEqual({
      dailyStats: [{ dateKey: DAY, label: "5 Jan", totalSeconds: 0, completedCount: 0, pendingCount: 0 }],
      totalSeconds: 0,
      completedCount: 0,
      pendingCount: 0,
    });
  });
});

describe.each(ZONES)("the sample data in $zone", (zone) => {
  useZone(zone);

  // An ordinary day, DST change days (Berlin, New York, Sao Paulo's midnight one and the day after), New Year.
  // Local clock readings, built inside the test so that they are read in the zone.
  it.each([
    [2025, 5, 18, 15],
    [2025, 2, 30, 12],
    [2025, 2, 9, 12],
    [2018, 10, 4, 12],
    [2018, 10, 5, 8],
    [2025, 0, 1, 0],
  ])("gives the expected today and last-7-days figures (now new Date(%i, %i, %i, %i))", (year, month, day, hour) => {
    const now = new Date(year, month, day, hour);
    const tasks = frozen(sampleTasks(now));
    const today = summarizeToday(tasks, todayKey(now), now.getTime());
    expect(ids(today.completedItems)).toEqual([
      ["sample-today-1", 19_200],
      ["sample-today-2", 22_560],
    ]);
    expect(ids(today.pendingItems)).toEqual([["sample-today-3", 14_400]]);
    expect(today.completedItems[0]!.task).toBe(tasks[0]);
    expect(today.totalSeconds).toBe(56_160);
    const texts = [
      formatDuration(today.totalSeconds),
      formatUtilization(today.totalSeconds),
      formatUsedTime(today.totalSeconds),
    ];
    expect(texts).toEqual(["15:36:00", "65%", "15h 36m used"]);

    const week = summarizeRange(tasks, daysAgoKey(6, now), todayKey(now), now.getTime());
    expect(week.dailyStats.map((d) => [d.totalSeconds, d.completedCount, d.pendingCount])).toEqual([
      ...Array.from({ length: 5 }, () => [0, 0, 0]),
      [17_100, 1, 0],
      [56_160, 2, 1],
    ]);
    expect(week.dailyStats.slice(5).map((d) => d.dateKey)).toEqual([yesterdayKey(now), todayKey(now)]);
    expect(week).toMatchObject({ totalSeconds: 73_260, completedCount: 3, pendingCount: 1 });
    expect(toHoursSeries(week.dailyStats).map((p) => p.hours)).toEqual([0, 0, 0, 0, 0, 4.75, 15.6]);
  });
});

describe("utilisation and used time", () => {
  it.each([
    [0, "0%", "0h 0m used"],
    [45, "<0.1%", "45s used"],
    [59.9, "<0.1%", "59s used"],
    [60, "<0.1%", "0h 1m used"],
    [86, "<0.1%", "0h 1m used"],
    [87, "0.1%", "0h 1m used"],
    [216, "0.3%", "0h 3m used"],
    [3_600, "4.2%", "1h 0m used"],
    [6_264, "7.3%", "1h 44m used"],
    [8_597, "10.0%", "2h 23m used"],
    [8_640, "10%", "2h 24m used"],
    [12_528, "15%", "3h 28m used"],
    [86_399, "100%", "23h 59m used"],
    [90_000, "100%", "25h 0m used"],
    [-5, "0%", "0h 0m used"],
    [Number.NaN, "0%", "0h 0m used"],
  ])("%s s reads %s and %s", (seconds, percent, used) => {
    expect(formatUtilization(seconds)).toBe(percent);
    expect(formatUsedTime(seconds)).toBe(used);
  });

  it.each([
    [43_200, 50],
    [86_400, 100],
    [90_000, 100],
    [-5, 0],
  ])("the bar for %s s is %s %% full", (seconds, percent) => {
    expect(utilizationPercent(seconds)).toBe(percent);
  });

  it("keeps the bar just short of full a second before the whole day", () => {
    expect(utilizationPercent(86_399)).toBeLessThan(100);
    expect(utilizationPercent(86_399)).toBeGreaterThan(99.99);
    expect(utilizationBarPercent(86_399)).toBe(99.9);
  });

  it.each([
    [0, 0],
    [86, 0], // under a tenth: a bar of a fraction of a pixel
    [3_600, 4.1],
    [3_686, 4.2], // one more tenth only once 86.4 s more are tracked
    [43_200, 50],
    [90_000, 100],
  ])("the bar's fill for %s s moves in tenths: %s %%", (seconds, percent) => {
    expect(utilizationBarPercent(seconds)).toBe(percent);
  });
});

// 2018 has Sao Paulo's midnight DST start (4 Nov); 2024 is a leap year.
const DAYS = calendarDays(2018, 2025).map(([key]) => key);

describe.each(ZONES)("windows in $zone", (zone) => {
  useZone(zone);

  it("rangeDays steps one calendar day at a time through every date", () => {
    for (let i = 0; i < DAYS.length; i += 89) {
      const window = DAYS.slice(i, i + 90);
      expect(rangeDays(window[0]!, window.at(-1)!)).toEqual(window);
    }
  });

  it("daysAgoKey counts calendar days back from any time of the day", () => {
    for (let i = 6; i < DAYS.length - 1; i += 1) {
      const start = parseDateKey(DAYS[i]!).getTime();
      for (const moment of [start, parseDateKey(DAYS[i + 1]!).getTime() - 1]) {
        const now = new Date(moment);
        expect(
          [0, 1, 6].map((n) => daysAgoKey(n, now)),
          DAYS[i],
        ).toEqual([DAYS[i], DAYS[i - 1], DAYS[i - 6]]);
      }
    }
  });

  it.each([
    ["2025", "2025-03-31"],
    ["2024", "2024-03-30"],
  ])("a whole year %s keeps its first 90 dates, through %s, also with its ends reversed", (year, lastKept) => {
    const tasks = frozen(
      [`${year}-01-01`, lastKept, `${year}-04-01`, `${year}-12-31`].map((date, i) =>
        makeTask({ id: String(i), date, totalFocusTime: 60 }),
      ),
    );
    const forward = summarizeRange(tasks, `${year}-01-01`, `${year}-12-31`, T);
    expect(forward.dailyStats).toHaveLength(90);
    expect([forward.dailyStats[0]!.dateKey, forward.dailyStats.at(-1)!.dateKey]).toEqual([`${year}-01-01`, lastKept]);
    expect(forward).toMatchObject({ totalSeconds: 120, pendingCount: 2, completedCount: 0 });
    expect(summarizeRange(tasks, `${year}-12-31`, `${year}-01-01`, T)).toEqual(forward);
  });
});

describe("rangeDays", () => {
  it.each([
    ["", DAY, []],
    [DAY, "", []],
    [DAY, DAY, [DAY]],
    ["2025-01-06", "2025-01-04", ["2025-01-04", "2025-01-05", "2025-01-06"]],
    ["2024-12-31", "2025-01-01", ["2024-12-31", "2025-01-01"]],
    ["not a date", DAY, []],
    ["2025-02-30", DAY, []],
    ["2025-1-5", "2025-01-06", []],
  ])("from %j to %j lists %j", (a, b, days) => {
    expect(rangeDays(a, b)).toEqual(days);
  });
});

describe("summarizeRange", () => {
  it("counts only the tasks dated on the window's dates", () => {
    const tasks = frozen([
      makeTask({ id: "in", date: "2025-01-04", totalFocusTime: 30, completed: true }),
      ...["2025-01-03", "2025-01-07", "2025-1-5", "", "garbage", "2025-01-05T00:00"].map((date) =>
        makeTask({ id: `out ${date}`, date, totalFocusTime: 1_000 }),
      ),
      makeTask({ id: "in too", date: "2025-01-06", totalFocusTime: 45 }),
    ]);
    const summary = summarizeRange(tasks, "2025-01-04", "2025-01-06", T);
    expect(summary.dailyStats.map((d) => [d.label, d.totalSeconds, d.completedCount, d.pendingCount])).toEqual([
      ["4 Jan", 30, 1, 0],
      ["5 Jan", 0, 0, 0],
      ["6 Jan", 45, 0, 1],
    ]);
    expect(summary).toMatchObject({ totalSeconds: 75, completedCount: 1, pendingCount: 1 });
  });

  it.each([0, 1_000, 2_000, 59_999])(
    "a day whose only task runs shows it pending with its live time (%s ms on)",
    (ms) => {
      const tasks = frozen([makeTask({ id: "run", date: DAY, totalFocusTime: 100, isRunning: true, startedAt: T })]);
      const seconds = 100 + Math.floor(ms / 1000);
      expect(summarizeRange(tasks, DAY, DAY, T + ms)).toMatchObject({
        totalSeconds: seconds,
        pendingCount: 1,
        completedCount: 0,
      });
      expect(summarizeToday(tasks, DAY, T + ms)).toEqual({
        pendingItems: [{ task: tasks[0], seconds }],
        completedItems: [],
        totalSeconds: seconds,
      });
    },
  );

  it("keeps a task dated yesterday and running past midnight on yesterday, out of today", () => {
    const started = new Date(2025, 0, 5, 23).getTime();
    const tasks = frozen([
      makeTask({ id: "late", date: "2025-01-05", totalFocusTime: 600, isRunning: true, startedAt: started }),
    ]);
    for (const [now, seconds] of [
      [new Date(2025, 0, 6, 0, 30), 6_000],
      [new Date(2025, 0, 6, 0, 31), 6_060],
    ] as const) {
      expect(summarizeToday(tasks, todayKey(now), now.getTime())).toEqual({
        pendingItems: [],
        completedItems: [],
        totalSeconds: 0,
      });
      const week = summarizeRange(tasks, daysAgoKey(6, now), todayKey(now), now.getTime());
      expect(week.dailyStats.slice(5).map((d) => [d.dateKey, d.totalSeconds, d.pendingCount])).toEqual([
        ["2025-01-05", seconds, 1],
        ["2025-01-06", 0, 0],
      ]);
      expect(summarizeRange(tasks, todayKey(now), todayKey(now), now.getTime()).totalSeconds).toBe(0);
    }
  });
});

describe("labels and hours", () => {
  it("labels days as day and English short month, Sep not Sept", () => {
    expect(["2025-09-05", "2025-12-31", "2024-02-29"].map(formatDayLabel)).toEqual(["5 Sep", "31 Dec", "29 Feb"]);
    expect(formatDayLabel("garbage")).toBe("Invalid Date");
  });

  it("rounds hours to two decimals, halves up, and keeps the exact seconds", () => {
    const days = [0, 17, 18, 90, 17_100, 56_160, 90_001].map((totalSeconds, i) => ({
      dateKey: `2025-01-0${i + 1}`,
      label: `${i + 1} Jan`,
      totalSeconds,
      completedCount: 0,
      pendingCount: 0,
    }));
    expect(toHoursSeries(days)).toEqual([
      { label: "1 Jan", hours: 0, totalSeconds: 0 },
      { label: "2 Jan", hours: 0, totalSeconds: 17 },
      { label: "3 Jan", hours: 0.01, totalSeconds: 18 },
      { label: "4 Jan", hours: 0.03, totalSeconds: 90 },
      { label: "5 Jan", hours: 4.75, totalSeconds: 17_100 },
      { label: "6 Jan", hours: 15.6, totalSeconds: 56_160 },
      { label: "7 Jan", hours: 25, totalSeconds: 90_001 },
    ]);
  });
});

// Samoa's clocks skipped 30 Dec 2011 (29 Dec 23:59:59 was followed by 31 Dec 00:00).
describe("windows across a day that local time skipped", () => {
  useZone({ zone: "Pacific/Apia", januaryOffset: -780 });

  it("still counts and labels every calendar day", () => {
    const now = new Date(Date.UTC(2011, 11, 31, 0, 0)); // 31 Dec 2011, 14:00 in Apia
    expect([0, 1, 2, 6].map((n) => daysAgoKey(n, now))).toEqual([
      "2011-12-31",
      "2011-12-30",
      "2011-12-29",
      "2011-12-25",
    ]);
    const days = rangeDays("2012-01-01", "2011-12-29");
    expect(days).toEqual(["2011-12-29", "2011-12-30", "2011-12-31", "2012-01-01"]);
    expect(days.map(formatDayLabel)).toEqual(["29 Dec", "30 Dec", "31 Dec", "1 Jan"]);
  });
});
