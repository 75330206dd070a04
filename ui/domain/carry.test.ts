import { describe, expect, it } from "vitest";
import { carryForward, unfinishedBefore } from "./carry";
import type { Task } from "./task";
import { frozen, makeTask } from "../testing/testTasks.mjs";

const TODAY = "2025-01-05";
const MON = "2025-01-03";
const SUN = "2025-01-04";
const tracked = { totalFocusTime: 600, focusIntervals: [{ start: 1, end: 600_001 }] };

// Frozen, so a rule that changes the given list or a task in place throws.
const list = frozen([
  makeTask({ id: "plain", name: "Plain", date: MON }),
  makeTask({ id: "worked", name: "Worked", date: SUN, ...tracked }),
  makeTask({ id: "done", name: "Done", date: SUN, completed: true }),
  makeTask({ id: "running", name: "Running", date: SUN, isRunning: true, startedAt: 5 }),
  makeTask({ id: "today", name: "Today's" }),
  makeTask({ id: "later", name: "Later", date: "2025-01-06" }),
  makeTask({ id: "broken", name: "Broken", date: "someday" }),
  makeTask({ id: "daily", name: "Daily", date: SUN, seriesId: "daily", repeat: { days: [0], last: SUN } }),
]);

const ids = (tasks: readonly Task[]) => tasks.map((task) => task.id);
const newId = () => "new";

describe("unfinishedBefore", () => {
  it("lists only pending, stopped, one-off tasks of earlier days that nothing continues", () => {
    expect(ids(unfinishedBefore(list, TODAY))).toEqual(["plain", "worked"]);
    const continued = [...list, makeTask({ id: "next", name: "Worked", carriedFrom: "worked" })];
    expect(ids(unfinishedBefore(continued, TODAY))).toEqual(["plain"]);
  });
});

describe("carryForward", () => {
  it.each([
    {
      why: "without tracked time the task itself moves to the end of today",
      asked: ["plain"],
      order: ["worked", "done", "running", "today", "later", "broken", "daily", "plain"],
      arrived: makeTask({ id: "plain", name: "Plain" }),
    },
    {
      why: "with tracked time it stays, and a fresh task continues it today",
      asked: ["worked"],
      order: ["plain", "worked", "done", "running", "today", "later", "broken", "daily", "new"],
      arrived: makeTask({ id: "new", name: "Worked", carriedFrom: "worked" }),
    },
  ])("$why", ({ asked, order, arrived }) => {
    const outcome = carryForward(list, asked, TODAY, newId);
    expect(ids(outcome.tasks)).toEqual(order);
    expect(outcome.tasks.at(-1)).toEqual(arrived);
    expect(outcome.moved).toBe(1);
    // The task with tracked time keeps all of it where it was tracked.
    expect(outcome.tasks.find((task) => task.id === "worked")).toBe(list[1]);
    expect(ids(unfinishedBefore(outcome.tasks, TODAY))).toEqual(["plain", "worked"].filter((id) => id !== asked[0]));
  });

  it.each([
    {
      why: "done, running, repeating, today's and later tasks",
      asked: ["done", "running", "daily", "today", "later", "missing"],
    },
    { why: "a task already continued", asked: ["worked"], extra: [makeTask({ id: "c", carriedFrom: "worked" })] },
  ])("leaves the list itself alone for $why", ({ asked, extra = [] }) => {
    const tasks = [...list, ...extra];
    expect(carryForward(tasks, asked, TODAY, newId)).toEqual({ tasks, moved: 0, clashes: [] });
    expect(carryForward(tasks, asked, TODAY, newId).tasks).toBe(tasks);
  });

  it("moves no name today already has, in any case, nor the same name twice", () => {
    const tasks = frozen([
      makeTask({ id: "a", name: "Standup", date: MON }),
      makeTask({ id: "b", name: "STANDUP", date: SUN }),
      makeTask({ id: "c", name: "Review", date: SUN }),
      makeTask({ id: "d", name: "review" }),
    ]);
    const outcome = carryForward(tasks, ["a", "b", "c"], TODAY, newId);
    expect(outcome.moved).toBe(1);
    expect(ids(outcome.clashes)).toEqual(["b", "c"]);
    expect(outcome.tasks.filter((task) => task.date === TODAY).map((task) => task.name)).toEqual(["review", "Standup"]);
  });

  it("gives every follower its own id", () => {
    let next = 0;
    const tasks = [makeTask({ id: "x", name: "X", date: MON, ...tracked }), { ...list[1] }];
    const outcome = carryForward(tasks, ["x", "worked"], TODAY, () => `id${(next += 1)}`);
    expect(outcome.tasks.slice(-2).map((task) => [task.id, task.carriedFrom])).toEqual([
      ["id1", "x"],
      ["id2", "worked"],
    ]);
  });
});
