import { describe, expect, it } from "vitest";
import { frozen, makeTask } from "../testing/testTasks.mjs";
import { focusSeconds, formatDuration, runningSeconds, stopTask } from "./time";

const T = 1_736_000_000_000;

describe("runningSeconds and focusSeconds", () => {
  it.each([
    ["999 ms of running", { isRunning: true, startedAt: T }, T + 999, 0],
    ["1 999 ms of running", { isRunning: true, startedAt: T }, T + 1_999, 1],
    ["an hour of running", { isRunning: true, startedAt: T }, T + 3_600_000, 3600],
    ["a start later than now (clock set back)", { isRunning: true, startedAt: T + 5_000 }, T, 0],
    ["running with no start", { isRunning: true, startedAt: null }, T, 0],
    ["a stopped task with a stale start", { isRunning: false, startedAt: T }, T + 10_000, 0],
  ])("%s", (_, fields, now, seconds) => {
    const task = makeTask({ id: "a", totalFocusTime: 100, ...fields });
    expect(runningSeconds(task, now)).toBe(seconds);
    expect(focusSeconds(task, now)).toBe(100 + seconds);
  });
});

describe("formatDuration", () => {
  it.each([
    [0, "00:00:00"],
    [59.9, "00:00:59"],
    [3599, "00:59:59"],
    [3600, "01:00:00"],
    [86_400, "24:00:00"],
    [90_061, "25:01:01"],
    [360_000, "100:00:00"],
    [-5, "00:00:00"],
    [Number.NaN, "00:00:00"],
  ])("%s seconds is %s", (seconds, text) => {
    expect(formatDuration(seconds)).toBe(text);
  });
});

describe("stopTask", () => {
  const earlier = { start: T - 50_000, end: T - 40_000 };

  it("closes the stretch with exact milliseconds and adds its whole seconds", () => {
    const task = frozen(
      makeTask({ id: "a", totalFocusTime: 10, isRunning: true, startedAt: T, focusIntervals: [earlier] }),
    );
    expect(stopTask(task, T + 61_999)).toEqual({
      ...task,
      totalFocusTime: 71,
      isRunning: false,
      startedAt: null,
      focusIntervals: [earlier, { start: T, end: T + 61_999 }],
    });
  });

  it.each([
    ["a start in the future (clock set back)", T + 5_000],
    ["no start at all", null],
    ["a stop at the start's own millisecond", T],
  ])("with %s stops without an interval or added time", (_, startedAt) => {
    const task = frozen(
      makeTask({ id: "a", totalFocusTime: 10, isRunning: true, startedAt, focusIntervals: [earlier] }),
    );
    expect(stopTask(task, T)).toEqual({ ...task, isRunning: false, startedAt: null });
  });

  it("returns a task that is not running as it is", () => {
    const task = makeTask({ id: "a", totalFocusTime: 10 });
    expect(stopTask(task, T)).toBe(task);
  });
});
