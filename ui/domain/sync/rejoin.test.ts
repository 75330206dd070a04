import { describe, expect, test } from "vitest";
import type { Task } from "../task";
import { frozen, makeTask } from "../../testing/testTasks.mjs";
import { rejoinedList } from "./rejoin";

const task = (id: string, changes: Partial<Task> = {}) => frozen(makeTask({ id, name: id, ...changes }));
const stretch = { start: 1_000, end: 61_000 };

/** Each task as "name" with " ✓" when checked and "+n" for its stretches, in list order. */
const show = (tasks: readonly Task[]) =>
  tasks.map(
    (t) => `${t.name}${t.completed ? " ✓" : ""}${t.focusIntervals.length ? `+${t.focusIntervals.length}` : ""}`,
  );

describe("the list to record when a device joins its folder again", () => {
  test.each<[string, Task[], Task[], Task[] | null, string[]]>([
    // [case, folder, here, base, result]
    [
      "a rename here, another elsewhere: both",
      [task("a"), task("b", { name: "B2" })],
      [task("a", { name: "A2" }), task("b")],
      [task("a"), task("b")],
      ["A2", "B2"],
    ],
    [
      "the same field changed on both: here wins",
      [task("a", { name: "There" })],
      [task("a", { name: "Here" })],
      [task("a")],
      ["Here"],
    ],
    [
      "checked here, renamed there",
      [task("a", { name: "A2" })],
      [task("a", { completed: true })],
      [task("a")],
      ["A2 ✓"],
    ],
    [
      "a stretch here joins the folder's",
      [task("a", { focusIntervals: [{ start: 0, end: 500 }] })],
      [task("a", { focusIntervals: [stretch] })],
      [task("a")],
      ["a+2"],
    ],
    [
      "a stretch removed here stays removed; one added elsewhere stays",
      [task("a", { focusIntervals: [{ start: 0, end: 500 }, stretch] })],
      [task("a")],
      [task("a", { focusIntervals: [stretch] })],
      ["a+1"],
    ],
    [
      "deleted elsewhere, a stretch shortened here: it stays",
      [],
      [task("a", { focusIntervals: [{ start: 1_000, end: 2_000 }] })],
      [task("a", { focusIntervals: [stretch] })],
      ["a+1"],
    ],
    ["added here and added elsewhere", [task("a"), task("x")], [task("a"), task("h")], [task("a")], ["a", "x", "h"]],
    ["deleted here", [task("a"), task("b")], [task("a")], [task("a"), task("b")], ["a"]],
    ["deleted elsewhere, untouched here", [task("a")], [task("a"), task("b")], [task("a"), task("b")], ["a"]],
    [
      "deleted elsewhere, renamed here: it stays",
      [task("a")],
      [task("a"), task("b", { name: "B2" })],
      [task("a"), task("b")],
      ["a", "B2"],
    ],
    [
      "reordered here: this order",
      [task("a"), task("b"), task("x")],
      [task("b"), task("a"), task("h")],
      [task("a"), task("b")],
      ["b", "a", "h", "x"],
    ],
    [
      "reordered elsewhere, not here: that order",
      [task("b"), task("a")],
      [task("a"), task("b")],
      [task("a"), task("b")],
      ["b", "a"],
    ],
    [
      "no base: the folder's tasks as they are, and every task only here",
      [task("a", { name: "A2" })],
      [task("a"), task("h")],
      null,
      ["A2", "h"],
    ],
  ])("%s", (_, folder, here, base, expected) => {
    expect(show(rejoinedList(folder, here, base))).toEqual(expected);
  });

  test("a timer started here while off runs; one the folder knows stays when untouched here", () => {
    const running = { isRunning: true, startedAt: 5_000 };
    const started = rejoinedList([task("a")], [task("a", running)], [task("a")]);
    expect(started[0]).toMatchObject(running);
    const there = rejoinedList([task("a", running)], [task("a")], [task("a")]);
    expect(there[0]).toMatchObject(running);
  });
});
