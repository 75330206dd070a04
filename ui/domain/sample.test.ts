import { describe, expect, it } from "vitest";
import { toDateKey, todayKey, yesterdayKey } from "./dates";
import { sampleTasks } from "./sample";
import { useZone, ZONES } from "../testing/testZones";

const EXPECTED = [
  {
    id: "sample-today-1",
    name: "Design system & UI components",
    today: true,
    completed: true,
    total: 19200,
    stretches: [
      ["09:00", 120],
      ["11:30", 200],
    ],
  },
  {
    id: "sample-today-2",
    name: "Build Analytics dashboard",
    today: true,
    completed: true,
    total: 22560,
    stretches: [
      ["14:00", 180],
      ["17:30", 196],
    ],
  },
  {
    id: "sample-today-3",
    name: "Code review & bug fixes",
    today: true,
    completed: false,
    total: 14400,
    stretches: [["20:00", 240]],
  },
  {
    id: "sample-yesterday-1",
    name: "Project setup & task storage",
    today: false,
    completed: true,
    total: 17100,
    stretches: [["10:00", 285]],
  },
] as const;

function localClock(ms: number): string {
  const d = new Date(ms);
  return `${String(d.getHours()).padStart(2, "0")}:${String(d.getMinutes()).padStart(2, "0")}:${d.getSeconds()}.${d.getMilliseconds()}`;
}

describe.each(ZONES)("sample data in $zone", (zone) => {
  useZone(zone);

  // Ordinary days, DST change days (Berlin, New York, Sao Paulo's midnight one), a leap day, New Year.
  // Local clock readings, made into moments inside the test so each zone reads them as its own.
  it.each([
    [2025, 5, 18, 15, 0],
    [2025, 2, 30, 12, 0],
    [2025, 2, 9, 12, 0],
    [2025, 9, 27, 0, 30],
    [2018, 10, 4, 12, 0],
    [2018, 10, 5, 8, 0],
    [2024, 2, 1, 9, 0],
    [2025, 0, 1, 0, 0],
  ])("is built in local time for today and yesterday (now %i-%i-%i %i:%i)", (year, month, day, hour, minute) => {
    const now = new Date(year, month, day, hour, minute);
    const tasks = sampleTasks(now);
    expect(tasks.map((t) => t.id)).toEqual(EXPECTED.map((e) => e.id));
    tasks.forEach((task, i) => {
      const expected = EXPECTED[i]!;
      expect(task).toMatchObject({
        name: expected.name,
        date: expected.today ? todayKey(now) : yesterdayKey(now),
        completed: expected.completed,
        totalFocusTime: expected.total,
        isRunning: false,
        startedAt: null,
      });
      expect(task.focusIntervals.map((s) => [localClock(s.start), (s.end - s.start) / 60_000])).toEqual(
        expected.stretches.map(([clock, minutes]) => [`${clock}:0.0`, minutes]),
      );
      for (const stretch of task.focusIntervals) expect(toDateKey(new Date(stretch.start))).toBe(task.date);
    });
  });
});
