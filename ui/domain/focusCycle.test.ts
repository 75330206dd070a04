import { describe, expect, it } from "vitest";
import { answerAway, type AwayAnswer, type AwayQuestion } from "./away";
import {
  breakMinutes,
  cycleAt,
  DEFAULT_FOCUS_CYCLES,
  encodeFocusCycles,
  formatCountdown,
  parseFocusBreak,
  parseFocusCycles,
} from "./focusCycle";
import type { Task } from "./task";
import { frozen, makeTask } from "../testing/testTasks.mjs";

const MIN = 60_000;
/** 9:00 local time on 2025-01-05. */
const T = new Date(2025, 0, 5, 9, 0).getTime();
const at = (minutes: number) => T + minutes * MIN;
const settings = { ...DEFAULT_FOCUS_CYCLES, enabled: true };

/** A task with closed stretches given in minutes after T, and a running one from `runningFrom`. */
function task(id: string, stretches: Array<[number, number]>, runningFrom?: number, date = "2025-01-05"): Task {
  return makeTask({
    id,
    date,
    focusIntervals: stretches.map(([from, to]) => ({ start: at(from), end: at(to) })),
    isRunning: runningFrom !== undefined,
    startedAt: runningFrom === undefined ? null : at(runningFrom),
  });
}

describe("cycleAt reads the cycle from the tracked stretches", () => {
  // [case, tasks, now (minutes after T), done, focus minutes, ended at, ends at]
  it.each<[string, Task[], number, number, number, number | null, number | null]>([
    ["a fresh timer", [task("a", [], 0)], 10, 0, 10, null, 25],
    ["pauses only pause the period", [task("a", [[0, 10]]), task("b", [[15, 25]], 30)], 32, 0, 22, null, 35],
    ["a period filled exactly, then stopped", [task("a", [[0, 25]])], 40, 1, 0, 25, null],
    ["one long stretch fills several periods", [task("a", [], 0)], 60, 2, 10, 50, 75],
    ["a pause as long as the long break starts over", [task("a", [[0, 20]], 35)], 45, 0, 10, null, 60],
    ["a pause just short of it does not", [task("a", [[0, 20]], 34)], 44, 1, 5, 39, 64],
    [
      "a stretch over midnight is one period with the next day's",
      [task("y", [[14 * 60 + 50, 15 * 60 + 10]]), task("t", [], 15 * 60 + 12, "2025-01-06")],
      15 * 60 + 20,
      1,
      3,
      15 * 60 + 17,
      15 * 60 + 42,
    ],
  ])("%s", (_, tasks, now, done, focusMinutes, endedAt, endsAt) => {
    expect(cycleAt(frozen(tasks), settings, at(now))).toEqual({
      done,
      focusMs: focusMinutes * MIN,
      endedAt: endedAt === null ? null : at(endedAt),
      endsAt: endsAt === null ? null : at(endsAt),
    });
  });

  describe("a sleep in the middle of a period, and the away question's answers", () => {
    // The timer ran from 9:00; the computer slept from 9:10 to 10:10; it is 10:12.
    const running = frozen([task("a", [], 0)]);
    const question: AwayQuestion = { taskId: "a", startedAt: at(0), from: at(10), to: at(70) };
    const now = at(72);

    it("stands still while the question waits", () => {
      expect(cycleAt(running, settings, now, question.from)).toMatchObject({
        done: 0,
        focusMs: 10 * MIN,
        endsAt: null,
      });
    });

    it.each<[AwayAnswer, number, number, number | null]>([
      // Kept: the sleep was focus, so it filled the periods it spans.
      ["keep", 2, 22, at(75)],
      // Left out and stopped: only the ten minutes before it count.
      ["discard-and-stop", 0, 10, null],
      // Left out and going on: an hour without focus is a rest, so the cycle starts over.
      ["discard-and-continue", 0, 2, at(95)],
    ])("%s", (answer, done, focusMinutes, endsAt) => {
      const tasks = answerAway(running, question, answer, at(70));
      expect(cycleAt(tasks, settings, now)).toMatchObject({ done, focusMs: focusMinutes * MIN, endsAt });
    });
  });

  it("never changes the tracked time: the periods' focus adds up to it", () => {
    const tasks = frozen([
      task("a", [
        [0, 7],
        [9, 40],
      ]),
      task("b", [[41, 80]], 85),
    ]);
    const { done, focusMs } = cycleAt(tasks, settings, at(100));
    expect(done * settings.focusMinutes * MIN + focusMs).toBe((7 + 31 + 39 + 15) * MIN);
  });
});

describe("breakMinutes", () => {
  it.each([
    [1, 5, false],
    [3, 5, false],
    [4, 15, true],
    [8, 15, true],
  ])("after %d periods: %d minutes", (done, minutes, long) => {
    expect(breakMinutes(settings, done)).toEqual({ minutes, long });
  });
});

describe("the stored settings and break", () => {
  it.each([
    [null, DEFAULT_FOCUS_CYCLES],
    ["not json", DEFAULT_FOCUS_CYCLES],
    [
      '{"enabled":true,"focusMinutes":120,"shortBreakMinutes":0,"longBreakMinutes":20}',
      { enabled: true, focusMinutes: 120, shortBreakMinutes: 5, longBreakMinutes: 20 },
    ],
    ['{"focusMinutes":121}', DEFAULT_FOCUS_CYCLES],
    ['{"focusMinutes":2.5,"enabled":"yes"}', DEFAULT_FOCUS_CYCLES],
  ])("reads %j", (text, expected) => {
    expect(parseFocusCycles(text)).toEqual(expected);
  });

  it("reads back what it wrote", () => {
    const custom = { enabled: true, focusMinutes: 50, shortBreakMinutes: 10, longBreakMinutes: 30 };
    expect(parseFocusCycles(encodeFocusCycles(custom))).toEqual(custom);
  });

  it.each([
    ['{"taskId":"a","from":1,"to":2}', { taskId: "a", from: 1, to: 2 }],
    ['{"taskId":"a","from":2,"to":2}', null],
    ["null", null],
    ["{", null],
  ])("break %s", (text, expected) => {
    expect(parseFocusBreak(text)).toEqual(expected);
  });
});

describe("formatCountdown", () => {
  it.each([
    [25 * MIN, "25:00"],
    [12 * MIN + 4_000, "12:04"],
    [12 * MIN + 3_001, "12:04"],
    [999, "0:01"],
    [0, "0:00"],
    [-5_000, "0:00"],
    [65 * MIN, "1:05:00"],
  ])("%d ms left reads %s", (ms, text) => {
    expect(formatCountdown(ms)).toBe(text);
  });
});
