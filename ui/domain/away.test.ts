import { describe, expect, it } from "vitest";
import { encodeAwayQuestion, formatAwayDuration, formatAwayPeriod, parseAwayQuestion, toNearestMinute } from "./away";

describe("formatAwayDuration", () => {
  it.each([
    [0, "0 s"],
    [59_999, "59 s"],
    [60_000, "1 min"],
    [45 * 60_000 + 59_000, "45 min"],
    [2 * 3_600_000, "2 h"],
    [72 * 60_000, "1 h 12 min"],
    [26 * 3_600_000 + 60_000, "26 h 1 min"],
    [-5000, "0 s"],
  ])("%d ms reads %s", (ms, text) => {
    expect(formatAwayDuration(ms)).toBe(text);
  });
});

describe("a period's duration agrees with its moments as shown, each to the nearest minute", () => {
  const at = (h: number, m: number, s: number) => new Date(2025, 0, 5, h, m, s).getTime();
  it.each([
    [at(10, 4, 50), at(10, 10, 28), "10:05", "10:10", "5 min"],
    [at(10, 4, 20), at(10, 10, 40), "10:04", "10:11", "7 min"],
    [at(10, 4, 29), at(10, 9, 30), "10:04", "10:10", "6 min"],
    [at(10, 4, 0), at(10, 4, 40), "10:04", "10:05", "40 s"],
  ])("%#: %s to %s", (from, to, shownFrom, shownTo, text) => {
    const shown = (ms: number) => new Date(toNearestMinute(ms)).toTimeString().slice(0, 5);
    expect([shown(from), shown(to), formatAwayPeriod({ from, to })]).toEqual([shownFrom, shownTo, text]);
  });
});

describe("the stored question", () => {
  const question = { taskId: "a", startedAt: 1, from: 5, to: 9 };

  it("reads back what was written, and nothing for none", () => {
    expect(parseAwayQuestion(encodeAwayQuestion(question))).toEqual(question);
    expect(parseAwayQuestion(encodeAwayQuestion({ ...question, closed: true }))).toEqual({ ...question, closed: true });
    expect(parseAwayQuestion(encodeAwayQuestion(null))).toBeNull();
  });

  it.each([
    null,
    "",
    "not json",
    "[]",
    '"a"',
    JSON.stringify({ ...question, taskId: 7 }),
    JSON.stringify({ ...question, from: "5" }),
    JSON.stringify({ ...question, to: 4 }),
    '{"taskId":"a","startedAt":1,"from":5}',
  ])("ignores %j", (text) => {
    expect(parseAwayQuestion(text)).toBeNull();
  });
});
