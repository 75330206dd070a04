import { describe, expect, it } from "vitest";
import { againstEstimate, ESTIMATE_FORMAT_ERROR, ESTIMATE_RANGE_ERROR, estimateText, parseEstimate } from "./estimate";

describe("parseEstimate", () => {
  it.each([
    ["45m", 45 * 60],
    ["1h30", 90 * 60],
    ["1h", 60 * 60],
    ["1:30", 90 * 60],
    ["2", 2 * 60],
    ["90", 90 * 60],
    ["  1H 30M ", 90 * 60],
    ["1 hour 5 mins", 65 * 60],
    ["1.5h", 90 * 60],
    ["1,5h", 90 * 60],
    ["0:45", 45 * 60],
    ["999h", 999 * 3600],
  ])("%j is %i seconds", (text, seconds) => {
    expect(parseEstimate(text)).toEqual({ seconds });
  });

  it.each(["", "   "])("%j clears the estimate", (text) => {
    expect(parseEstimate(text)).toEqual({ seconds: null });
  });

  it.each([
    ["abc", ESTIMATE_FORMAT_ERROR],
    ["h", ESTIMATE_FORMAT_ERROR],
    ["1:75", ESTIMATE_FORMAT_ERROR],
    ["30m1h", ESTIMATE_FORMAT_ERROR],
    ["-5m", ESTIMATE_FORMAT_ERROR],
    ["1e3", ESTIMATE_FORMAT_ERROR],
    ["0", ESTIMATE_RANGE_ERROR],
    ["0:00", ESTIMATE_RANGE_ERROR],
    ["1000h", ESTIMATE_RANGE_ERROR],
  ])("%j is refused", (text, error) => {
    expect(parseEstimate(text)).toEqual({ error });
  });

  it.each([45 * 60, 3600, 90 * 60, 605 * 60])("reads back what it shows for %i seconds", (seconds) => {
    expect(parseEstimate(estimateText(seconds))).toEqual({ seconds });
  });
});

describe("againstEstimate", () => {
  it.each([
    [70 * 60 + 59, 90 * 60, "1:10 / 1:30"],
    [0, 45 * 60, "0:00 / 0:45"],
    [26 * 3600, 3600, "26:00 / 1:00"],
  ])("%i of %i seconds reads %j", (tracked, estimate, text) => {
    expect(againstEstimate(tracked, estimate)).toBe(text);
  });
});
