import { parseDateKey, todayKey, yesterdayKey } from "./dates";
import type { DateKey, FocusInterval, Task } from "./task";

interface SampleTask {
  id: string;
  name: string;
  day: "today" | "yesterday";
  completed: boolean;
  /** Local start hour, start minute and length in minutes. */
  stretches: Array<[number, number, number]>;
}

// The second stretch of the first task overlaps the first of the second, and
// the third task ends at the midnight closing today; both are intended.
const SAMPLES: SampleTask[] = [
  {
    id: "sample-today-1",
    name: "Design system & UI components",
    day: "today",
    completed: true,
    stretches: [
      [9, 0, 120],
      [11, 30, 200],
    ],
  },
  {
    id: "sample-today-2",
    name: "Build Analytics dashboard",
    day: "today",
    completed: true,
    stretches: [
      [14, 0, 180],
      [17, 30, 196],
    ],
  },
  { id: "sample-today-3", name: "Code review & bug fixes", day: "today", completed: false, stretches: [[20, 0, 240]] },
  {
    id: "sample-yesterday-1",
    name: "Project setup & task storage",
    day: "yesterday",
    completed: true,
    stretches: [[10, 0, 285]],
  },
];

function stretchOn(date: DateKey, [hour, minute, minutes]: [number, number, number]): FocusInterval {
  const start = parseDateKey(date);
  start.setHours(hour, minute, 0, 0);
  return { start: start.getTime(), end: start.getTime() + minutes * 60_000 };
}

function buildSample(sample: SampleTask, date: DateKey): Task {
  const minutes = sample.stretches.reduce((sum, [, , length]) => sum + length, 0);
  return {
    id: sample.id,
    name: sample.name,
    date,
    completed: sample.completed,
    totalFocusTime: minutes * 60,
    isRunning: false,
    startedAt: null,
    focusIntervals: sample.stretches.map((stretch) => stretchOn(date, stretch)),
  };
}

/** The four sample tasks, built for the current today and yesterday. */
export function sampleTasks(now: Date = new Date()): Task[] {
  const dates = { today: todayKey(now), yesterday: yesterdayKey(now) };
  return SAMPLES.map((sample) => buildSample(sample, dates[sample.day]));
}
