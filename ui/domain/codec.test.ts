import { describe, expect, it } from "vitest";
import { decodeTasks, encodeFresh } from "./codec";

const BASE =
  '"id":"a","name":"A","date":"2025-01-05","completed":false,"totalFocusTime":0,"isRunning":false,"startedAt":null,"focusIntervals":[]';

describe("records through a load and a save", () => {
  it.each([
    { why: "an older record is written back unchanged", stored: `{${BASE}}`, written: `{${BASE}}` },
    {
      why: "a carried task keeps its link",
      stored: `{"carriedFrom":"old",${BASE}}`,
      written: `{${BASE},"carriedFrom":"old"}`,
    },
    { why: "a link that is no id is dropped", stored: `{${BASE},"carriedFrom":7}`, written: `{${BASE}}` },
    {
      why: "a repeating task keeps its series and rule",
      stored: `{${BASE},"repeat":{"last":"2025-01-05","days":[1,3]},"seriesId":"s"}`,
      written: `{${BASE},"seriesId":"s","repeat":{"days":[1,3],"last":"2025-01-05"}}`,
    },
    ...[`[]`, `[7]`, `[1,1]`, `[1.5]`, `"1"`].map((days) => ({
      why: `a rule of days ${days} repeats nothing`,
      stored: `{${BASE},"seriesId":"s","repeat":{"days":${days},"last":"2025-01-05"}}`,
      written: `{${BASE}}`,
    })),
    {
      why: "a rule without its series is dropped",
      stored: `{${BASE},"repeat":{"days":[1],"last":"x"}}`,
      written: `{${BASE}}`,
    },
    {
      why: "members of a newer version are kept as they came, after the known ones",
      stored: `{"colour":{"hue":[1,2]},${BASE},"__proto__":{"x":1},"note":null}`,
      written: `{${BASE},"colour":{"hue":[1,2]},"__proto__":{"x":1},"note":null}`,
    },
  ])("$why", ({ stored, written }) => {
    const { tasks, complete } = decodeTasks(`[${stored}]`);
    expect(complete).toBe(true);
    expect(encodeFresh(tasks)).toBe(`[${written}]`);
  });

  it("keeps a member named __proto__ a member, not the record's prototype", () => {
    const [task] = decodeTasks(`[{${BASE},"__proto__":{"completed":true}}]`).tasks;
    expect(Object.getPrototypeOf(task?.unknownFields)).toBe(Object.prototype);
    expect(task?.unknownFields?.["completed"]).toBeUndefined();
  });
});
