import { describe, expect, it } from "vitest";
import { encodeAwayQuestion, formatAwayDuration, parseAwayQuestion } from "./away";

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

describe("the stored question", () => {
  const question = { taskId: "a", startedAt: 1, from: 5, to: 9 };

  it("reads back what was written, and nothing for none", () => {
    expect(parseAwayQuestion(encodeAwayQuestion(question))).toEqual(question);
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
