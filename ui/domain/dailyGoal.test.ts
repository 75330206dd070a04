import { describe, expect, it } from "vitest";
import { makeTask } from "../testing/testTasks.mjs";
import {
  GOAL_FORMAT_ERROR,
  GOAL_RANGE_ERROR,
  goalChoiceText,
  goalText,
  goalTrayLine,
  parseDailyGoal,
  parseGoalHours,
} from "./dailyGoal";
import { trayTitle } from "./trayTitle";

const NOW = new Date(2025, 0, 5, 12).getTime();

describe("parseDailyGoal", () => {
  it.each([
    ['{"hours":6}', { hours: 6 }],
    ['{"hours":7.5}', { hours: 7.5 }],
    ["null", null],
    [null, null],
    ['{"hours":0}', null],
    ['{"hours":25}', null],
    ['{"hours":"6"}', null],
    ["{oops", null],
  ])("%j is %j", (text, goal) => {
    expect(parseDailyGoal(text)).toEqual(goal);
  });
});

describe("parseGoalHours", () => {
  it.each([
    ["5", { goal: { hours: 5 } }],
    [" 5.5 ", { goal: { hours: 5.5 } }],
    ["5,5", { goal: { hours: 5.5 } }],
    ["5h30", { goal: { hours: 5.5 } }],
    ["5:45", { goal: { hours: 5.75 } }],
    ["90m", { goal: { hours: 1.5 } }],
    // Whole minutes: 0.33 hours is 19.8 minutes, kept as 20.
    ["0.33", { goal: { hours: 20 / 60 } }],
    ["24", { goal: { hours: 24 } }],
    ["0.25", { goal: { hours: 0.25 } }],
    ["", { goal: null }],
    ["   ", { goal: null }],
    ["0", { error: GOAL_RANGE_ERROR }],
    ["0.2", { error: GOAL_RANGE_ERROR }],
    ["24.5", { error: GOAL_RANGE_ERROR }],
    ["25h", { error: GOAL_RANGE_ERROR }],
    ["-5", { error: GOAL_FORMAT_ERROR }],
    ["five", { error: GOAL_FORMAT_ERROR }],
    ["5..5", { error: GOAL_FORMAT_ERROR }],
    ["1e1", { error: GOAL_FORMAT_ERROR }],
  ])("%j reads as %j", (text, input) => {
    expect(parseGoalHours(text)).toEqual(input);
  });

  it("names whole hours in words and other goals as the estimate writes them", () => {
    expect([1, 6, 5.5, 0.25].map(goalChoiceText)).toEqual(["1 hour a day", "6 hours a day", "5h30 a day", "15m a day"]);
  });
});

describe("the goal's words", () => {
  it.each([
    [0, 6, "Today 0:00 of 6:00 goal"],
    [3 * 3600 + 10 * 60 + 59, 6, "Today 3:10 of 6:00 goal"],
    [6 * 3600, 6, "Today 6:00, goal of 6:00 reached"],
    [90 * 60, 7.5, "Today 1:30 of 7:30 goal"],
  ])("%i seconds of %i hours", (seconds, hours, text) => {
    expect(goalText(seconds, { hours })).toBe(text);
  });

  it("counts today's tasks only, the running stretch included", () => {
    const tasks = [
      makeTask({ id: "a", totalFocusTime: 3600 }),
      makeTask({ id: "b", isRunning: true, startedAt: NOW - 600_000 }),
      makeTask({ id: "old", date: "2025-01-04", totalFocusTime: 9000 }),
    ];
    expect(goalTrayLine(tasks, NOW, { hours: 2 })).toBe("Today 1:10 of 2:00 goal");
    expect(goalTrayLine(tasks, NOW, null)).toBe("");
  });
});

describe("trayTitle with the goal's line", () => {
  const running = makeTask({ id: "r", name: "Write", totalFocusTime: 5, isRunning: true, startedAt: NOW - 2000 });

  it.each([
    ["no timer, no goal", [], "", { title: "" }],
    ["no timer", [], "Today 0:00 of 6:00 goal", { title: "\nToday 0:00 of 6:00 goal" }],
    [
      "a running timer",
      [running],
      "Today 0:00 of 6:00 goal",
      {
        title: "\u25CF Write \u00B7 00:00:07\nToday 0:00 of 6:00 goal",
        clock: {
          prefix: "\u25CF Write \u00B7 ",
          suffix: "\nToday 0:00 of 6:00 goal",
          secondsBefore: 5,
          startedAt: NOW - 2000,
        },
      },
    ],
  ])("%s", (_, tasks, detail, expected) => {
    expect(trayTitle(tasks, NOW, { detail })).toStrictEqual(expected);
  });
});
