import { describe, expect, it } from "vitest";
import { randomTaskId } from "./ids";
import {
  addTask,
  clearAllTasks,
  closeRunningStretch,
  deleteTask,
  DUPLICATE_NAME_ERROR,
  EMPTY_NAME_ERROR,
  loadSampleData,
  renameTask,
  reorderPendingTasks,
  setTaskEstimate,
  toggleTaskCompleted,
  toggleTaskRunning,
} from "./operations";
import type { Task } from "./task";
import { frozen, makeTask } from "../testing/testTasks.mjs";

const T = 1_736_000_000_000;
const TODAY = "2025-01-05";
const OTHER_DAY = "2025-01-04";

// Frozen, so any operation that changes a given list or task in place throws.
const list = frozen([
  makeTask({ id: "report", name: "Write Report" }),
  makeTask({ id: "done", name: "Ship it", completed: true }),
  makeTask({ id: "old", name: "Alpha", date: OTHER_DAY }),
  makeTask({ id: "alpha", name: "Alpha" }),
]);

describe("addTask", () => {
  const id = () => "new-id";

  it("appends a fresh task with the trimmed name", () => {
    const { tasks, result } = addTask(list, "\u00a0\t Write summary \n\u0085\u3000", TODAY, id);
    expect(result).toEqual({ success: true });
    expect(tasks.slice(0, -1)).toEqual(list);
    expect(tasks.at(-1)).toEqual(makeTask({ id: "new-id", name: "Write summary", date: TODAY }));
  });

  it.each(["", "   ", "\u00a0", "\n\r\t", "\u2003\u2028\ufeff"])(
    "refuses the blank name %j without a message",
    (name) => {
      const outcome = addTask(list, name, TODAY, id);
      expect(outcome.tasks).toBe(list);
      expect(outcome.result).toStrictEqual({ success: false });
    },
  );

  it.each([
    ["a pending task's name in other letter case", "write report", TODAY, false],
    ["a completed task's name", "  SHIP IT ", TODAY, false],
    ["a name used only on another date", "Ship it", OTHER_DAY, true],
    ["a name that only differs inside", "Write  Report", TODAY, true],
  ])("given %s, succeeds: %s", (_, name, date, success) => {
    const outcome = addTask(list, name, date, id);
    expect(outcome.result).toEqual(success ? { success } : { success, error: DUPLICATE_NAME_ERROR });
    expect(outcome.tasks.length).toBe(list.length + (success ? 1 : 0));
  });

  it("gives new tasks canonical lowercase version-4 UUIDs by default", () => {
    const first = addTask([], "A", TODAY).tasks[0]!;
    expect(first.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(randomTaskId()).not.toBe(randomTaskId());
  });
});

describe("renameTask", () => {
  it.each([
    ["empty text", "report", "", EMPTY_NAME_ERROR],
    ["spaces only", "report", " \u00a0 ", EMPTY_NAME_ERROR],
    ["empty text for an unknown id (checked first)", "nobody", " ", EMPTY_NAME_ERROR],
    ["an unknown id", "nobody", "Fine", undefined],
    ["another task's name on that date", "report", " alpha ", DUPLICATE_NAME_ERROR],
    ["a completed task's name on that date", "report", "SHIP IT", DUPLICATE_NAME_ERROR],
  ])("refuses %s", (_, id, name, error) => {
    const outcome = renameTask(list, id, name);
    expect(outcome.tasks).toBe(list);
    expect(outcome.result).toStrictEqual(error === undefined ? { success: false } : { success: false, error });
  });

  it.each([
    ["another capitalisation of its own name", "alpha", "ALPHA", "ALPHA"],
    ["a name used only on another date", "report", "alpha x", "alpha x"],
    ["a padded name", "report", "  Final report\n", "Final report"],
  ])("accepts %s", (_, id, name, stored) => {
    const outcome = renameTask(list, id, name);
    expect(outcome.result).toEqual({ success: true });
    const index = list.findIndex((t) => t.id === id);
    expect(outcome.tasks).toEqual(list.with(index, { ...list[index]!, name: stored }));
  });

  it("succeeds without a new list when the name is unchanged", () => {
    expect(renameTask(list, "alpha", " Alpha ")).toEqual({ tasks: list, result: { success: true } });
  });
});

describe("setTaskEstimate", () => {
  const planned = frozen([makeTask({ id: "a", estimateSeconds: 1800 }), makeTask({ id: "b" })]);

  it.each([
    ["sets one", "b", 600, [planned[0], { ...planned[1], estimateSeconds: 600 }]],
    ["changes one", "a", 600, [{ ...planned[0], estimateSeconds: 600 }, planned[1]]],
    ["takes one away, leaving no member behind", "a", null, [makeTask({ id: "a" }), planned[1]]],
  ])("%s", (_, id, seconds, expected) => {
    expect(setTaskEstimate(planned, id, seconds)).toStrictEqual(expected);
  });

  it.each([
    ["the same estimate", "a", 1800],
    ["no estimate taken from a task without one", "b", null],
    ["an unknown id", "nobody", 600],
  ])("keeps the very list for %s", (_, id, seconds) => {
    expect(setTaskEstimate(planned, id, seconds)).toBe(planned);
  });
});

describe("toggleTaskRunning", () => {
  const b = makeTask({ id: "b", totalFocusTime: 10, isRunning: true, startedAt: T - 2_500 });
  const running = frozen([
    makeTask({ id: "a" }),
    b,
    makeTask({ id: "done", completed: true }),
    makeTask({ id: "idle" }),
  ]);

  it("hands over at the same millisecond when another task runs", () => {
    const tasks = toggleTaskRunning(running, "a", T);
    expect(tasks[0]).toEqual({ ...running[0], isRunning: true, startedAt: T });
    expect(tasks[1]).toEqual({
      ...b,
      totalFocusTime: 12,
      isRunning: false,
      startedAt: null,
      focusIntervals: [{ start: T - 2_500, end: T }],
    });
    expect(tasks[3]).toBe(running[3]);
  });

  it("stops the running task when pressed again, leaving the others", () => {
    const tasks = toggleTaskRunning(running, "b", T);
    expect(tasks[1]).toMatchObject({ isRunning: false, startedAt: null, totalFocusTime: 12 });
    expect(tasks.filter((t, i) => t !== running[i])).toHaveLength(1);
  });

  it("stops every running task when a third starts", () => {
    const two = frozen([b, makeTask({ id: "c", isRunning: true, startedAt: T - 1_000 }), makeTask({ id: "d" })]);
    const tasks = toggleTaskRunning(two, "d", T);
    expect(tasks.map((t) => t.isRunning)).toEqual([false, false, true]);
    expect(tasks.map((t) => t.focusIntervals.at(-1)?.end)).toEqual([T, T, undefined]);
  });

  it("starting while a clock set back lies before the other's start closes no interval", () => {
    const ahead = frozen([
      makeTask({ id: "x", totalFocusTime: 7, isRunning: true, startedAt: T + 60_000 }),
      makeTask({ id: "y" }),
    ]);
    const tasks = toggleTaskRunning(ahead, "y", T);
    expect(tasks[0]).toEqual({ ...ahead[0], isRunning: false, startedAt: null });
    expect(tasks[1]).toMatchObject({ isRunning: true, startedAt: T });
  });

  it.each([["done"], ["missing"]])("leaves the list as it was for %s", (id) => {
    expect(toggleTaskRunning(running, id, T)).toBe(running);
  });
});

describe("toggleTaskCompleted", () => {
  const runningTask = makeTask({ id: "r", totalFocusTime: 5, isRunning: true, startedAt: T - 3_000 });
  const tasks = frozen([runningTask, makeTask({ id: "other" })]);

  it("checking off a running task closes its stretch first; un-checking leaves it stopped", () => {
    const checked = toggleTaskCompleted(tasks, "r", T);
    const closed = {
      ...runningTask,
      completed: true,
      totalFocusTime: 8,
      isRunning: false,
      startedAt: null,
      focusIntervals: [{ start: T - 3_000, end: T }],
    };
    expect(checked).toEqual([closed, tasks[1]]);
    expect(toggleTaskCompleted(frozen(checked), "r", T + 9_000)).toEqual([{ ...closed, completed: false }, tasks[1]]);
  });

  it("changes nothing for an unknown id", () => {
    expect(toggleTaskCompleted(tasks, "missing", T)).toBe(tasks);
  });
});

describe("deleteTask", () => {
  it.each([
    [
      "a running task, with its stretch",
      [{ id: "a" }, { id: "r", isRunning: true, startedAt: T }, { id: "c" }],
      "r",
      ["a", "c"],
    ],
    ["only the first of two records sharing an id", [{ id: "a" }, { id: "a", name: "copy" }], "a", ["a"]],
  ])("removes %s", (_, fields, id, ids) => {
    const tasks = frozen(fields.map(makeTask));
    expect(deleteTask(tasks, id).map((t) => t.id)).toEqual(ids);
  });

  it("changes nothing for an unknown id", () => {
    expect(deleteTask(list, "missing")).toBe(list);
  });
});

describe("reorderPendingTasks", () => {
  const [a, x, b, c] = [
    makeTask({ id: "A", date: TODAY }),
    makeTask({ id: "X", date: OTHER_DAY }),
    makeTask({ id: "B", date: TODAY }),
    makeTask({ id: "C", date: TODAY, completed: true }),
  ];
  const stored = frozen([a, x, b, c]);

  it("puts the date's pending tasks after everything else, in the new order", () => {
    expect(reorderPendingTasks(stored, TODAY, [b, a]).map((t) => t.id)).toEqual(["X", "C", "B", "A"]);
  });

  it("takes the caller's records, and drops a pending task left out", () => {
    const renamed = { ...b, name: "B2" };
    expect(reorderPendingTasks(stored, TODAY, [renamed])).toEqual([x, c, renamed]);
  });
});

describe("loadSampleData and clearAllTasks", () => {
  it("replace every task of every date", () => {
    const now = new Date(2025, 0, 5, 12);
    expect(loadSampleData(now).map((t) => t.id)).toEqual([
      "sample-today-1",
      "sample-today-2",
      "sample-today-3",
      "sample-yesterday-1",
    ]);
    expect(clearAllTasks()).toEqual([]);
  });
});

describe("closeRunningStretch", () => {
  const at = (day: number, hours: number, minutes = 0) => new Date(2025, 0, day, hours, minutes).getTime();
  const started = at(4, 23, 30);
  const earlier = { start: at(4, 9), end: at(4, 9, 25) + 400 };
  const running = makeTask({
    id: "run",
    name: "Write report",
    date: OTHER_DAY,
    isRunning: true,
    startedAt: started,
    totalFocusTime: 1500,
    focusIntervals: [earlier],
  });
  const bystander = makeTask({ id: "other", totalFocusTime: 60 });
  const stretch = { taskId: "run", startedAt: started };
  const now = at(5, 9);

  const wholeSeconds = (task: Task) =>
    task.focusIntervals.reduce((sum, { start, end }) => sum + Math.floor((end - start) / 1000), 0);

  it.each([
    {
      case: "across midnight, stopping",
      atMs: at(5, 0, 45),
      reopen: undefined,
      intervals: [earlier, { start: started, end: at(5, 0, 45) }],
      runsFrom: null,
    },
    {
      case: "across midnight, continuing now",
      atMs: at(5, 0, 45),
      reopen: now,
      intervals: [earlier, { start: started, end: at(5, 0, 45) }],
      runsFrom: now,
    },
    {
      case: "a moment before the stretch began",
      atMs: started - 5000,
      reopen: undefined,
      intervals: [earlier],
      runsFrom: null,
    },
    {
      case: "a moment before the stretch began, continuing",
      atMs: started - 5000,
      reopen: now,
      intervals: [earlier],
      runsFrom: now,
    },
    {
      case: "reopening before the close",
      atMs: at(5, 0, 45),
      reopen: at(5, 0, 10),
      intervals: [earlier, { start: started, end: at(5, 0, 45) }],
      runsFrom: at(5, 0, 45),
    },
  ])("$case", ({ atMs, reopen, intervals, runsFrom }) => {
    const tasks = frozen([bystander, running]);
    const next = closeRunningStretch(tasks, stretch, atMs, reopen);
    const task = next[1]!;
    expect(next[0]).toBe(bystander);
    expect(task.focusIntervals).toEqual(intervals);
    // The total stays the sum of the stretches' whole seconds.
    expect(task.totalFocusTime).toBe(wholeSeconds(task));
    expect(task.isRunning).toBe(runsFrom !== null);
    expect(task.startedAt).toBe(runsFrom);
    expect({ ...task, focusIntervals: [], totalFocusTime: 0, isRunning: false, startedAt: null }).toEqual({
      ...running,
      focusIntervals: [],
      totalFocusTime: 0,
      isRunning: false,
      startedAt: null,
    });
  });

  it.each([
    ["the task no longer runs", [bystander, { ...running, isRunning: false, startedAt: null }]],
    ["the other window restarted the task", [bystander, { ...running, startedAt: started + 60_000 }]],
    ["the task was deleted", [bystander]],
    ["the task was checked off", [bystander, toggleTaskCompleted([running], "run", now)[0]!]],
  ])("leaves the list as it is when %s", (_, given) => {
    const tasks = frozen(given as Task[]);
    expect(closeRunningStretch(tasks, stretch, at(5, 0, 45), now)).toBe(tasks);
  });

  it("still applies when the other window only renamed the task", () => {
    const tasks = frozen([{ ...running, name: "Write the report" }]);
    const [task] = closeRunningStretch(tasks, stretch, at(5, 0, 45));
    expect(task).toMatchObject({ name: "Write the report", isRunning: false, totalFocusTime: 1500 + 4500 });
  });
});
