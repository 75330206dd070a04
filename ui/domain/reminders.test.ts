import { describe, expect, it } from "vitest";
import {
  DEFAULT_REMINDERS,
  goalDueAt,
  lastRunTask,
  parseDailyGoal,
  parseReminders,
  stillRunningDueAt,
} from "./reminders";
import { frozen, makeTask } from "../testing/testTasks.mjs";

const H = 3_600_000;
const T = new Date(2025, 0, 5, 9, 0).getTime();
const TODAY = "2025-01-05";

const tasks = frozen([
  makeTask({ id: "old", date: "2025-01-04", totalFocusTime: 9 * 3600, focusIntervals: [{ start: 0, end: T - 2 * H }] }),
  makeTask({ id: "done", totalFocusTime: 3600, focusIntervals: [{ start: T - 3 * H, end: T - H }] }),
  makeTask({ id: "run", isRunning: true, startedAt: T - 0.5 * H }),
]);
const stopped = frozen(tasks.map((task) => ({ ...task, isRunning: false, startedAt: null })));

describe("goalDueAt counts only the day's tasks", () => {
  it.each([
    ["reached already", tasks, 1.5, T],
    ["reached later by the running timer", tasks, 3, T + 1.5 * H],
    ["out of reach with nothing running", stopped, 3, null],
  ])("%s", (_, list, hours, due) => {
    expect(goalDueAt(list, TODAY, hours, T)).toBe(due);
  });
});

it("stillRunningDueAt counts from the running stretch's start", () => {
  expect([stillRunningDueAt(tasks, 2), stillRunningDueAt(stopped, 2)]).toEqual([T + 1.5 * H, null]);
});

it("lastRunTask is the running task, else the one whose stretch ended latest", () => {
  expect([lastRunTask(tasks)?.id, lastRunTask(stopped)?.id, lastRunTask([makeTask({ id: "new" })])]).toEqual([
    "run",
    "done",
    null,
  ]);
});

describe("stored values", () => {
  it.each([
    [null, DEFAULT_REMINDERS],
    [
      '{"notTracking":true,"notTrackingMinutes":60,"stillRunning":true,"stillRunningHours":8,"goalReached":true}',
      { notTracking: true, notTrackingMinutes: 60, stillRunning: true, stillRunningHours: 8, goalReached: true },
    ],
    ['{"notTracking":1,"notTrackingMinutes":4,"stillRunningHours":9}', DEFAULT_REMINDERS],
  ])("reminders %j", (text, settings) => {
    expect(parseReminders(text)).toEqual(settings);
  });

  it.each([
    ['{"hours":6}', { hours: 6 }],
    ["null", null],
    ['{"hours":0}', null],
    ["x", null],
  ])("daily goal %s", (text, goal) => {
    expect(parseDailyGoal(text)).toEqual(goal);
  });
});
