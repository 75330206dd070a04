import { describe, expect, test, vi } from "vitest";
import { DUPLICATE_NAME_ERROR, EMPTY_NAME_ERROR } from "../domain/operations";
import type { TaskStatusReport } from "../domain/taskStatus";
import type { Task } from "../domain/task";
import { T0, testStore, runOnFakeClock } from "../testing/testStore";
import { makeTask } from "../testing/testTasks.mjs";
import { COMPLETED_ERROR, NOTHING_RAN_ERROR, performPageAction, readPageAction, type PageAction } from "./pageActions";

runOnFakeClock();

const today = "2025-01-05";
const yesterday = "2025-01-04";

/** Ran yesterday until an hour before T0. */
/** The sample's evening stretch, later than T0: it has not run yet. */
const laterToday = makeTask({
  id: "l",
  name: "Evening review",
  totalFocusTime: 3600,
  completed: false,
  focusIntervals: [{ start: T0 + 3_600_000, end: T0 + 7_200_000 }],
});

const ranYesterday = makeTask({
  id: "y",
  name: "Write report",
  date: yesterday,
  totalFocusTime: 600,
  focusIntervals: [{ start: T0 - 4_200_000, end: T0 - 3_600_000 }],
});

function act(tasks: Task[], action: PageAction) {
  const { store } = testStore({ tasks });
  const result = performPageAction(store, action, new Date(T0));
  const list = store.getState().tasks;
  return { result, list, running: list.filter((task) => task.isRunning).map((task) => `${task.name}@${task.date}`) };
}

describe("actions from the shell", () => {
  test.each([
    [
      "start by name, any case, starts today's task",
      [makeTask({ id: "a", name: "Email" })],
      { action: "start", name: " email " },
      ["Email@2025-01-05"],
    ],
    [
      "start by a new name adds it to today and starts it",
      [],
      { action: "start", name: "Call Ana" },
      ["Call Ana@2025-01-05"],
    ],
    [
      "start without a name takes the last task, as today's task of its name",
      [ranYesterday],
      { action: "start" },
      ["Write report@2025-01-05"],
    ],
    [
      "toggle with nothing running starts the last task",
      [ranYesterday, laterToday],
      { action: "toggle" },
      ["Write report@2025-01-05"],
    ],
    [
      "toggle stops what runs",
      [makeTask({ id: "a", isRunning: true, startedAt: T0 - 5000 })],
      { action: "toggle" },
      [],
    ],
    ["stop with nothing running is done all the same", [], { action: "stop" }, []],
  ] as const)("%s", (_, tasks, action, running) => {
    const outcome = act([...tasks], action as PageAction);
    expect(outcome.result).toEqual({ success: true });
    expect(outcome.running).toEqual(running);
  });

  test("stopping closes the stretch, and starting another one stops the first, as in the list", () => {
    const first = act([makeTask({ id: "a", name: "A", isRunning: true, startedAt: T0 - 5000 })], {
      action: "start",
      name: "B",
    });
    expect(first.running).toEqual(["B@2025-01-05"]);
    expect(first.list.find((task) => task.id === "a")?.totalFocusTime).toBe(5);
  });

  test.each([
    [
      "a name already there",
      [makeTask({ id: "a", name: "Email" })],
      { action: "add", name: "EMAIL" },
      DUPLICATE_NAME_ERROR,
    ],
    ["an empty name", [], { action: "add", name: "   " }, EMPTY_NAME_ERROR],
    [
      "a completed task",
      [makeTask({ id: "a", name: "Email", completed: true })],
      { action: "start", name: "email" },
      COMPLETED_ERROR,
    ],
    ["no task ever ran", [makeTask({ id: "a" })], { action: "toggle" }, NOTHING_RAN_ERROR],
  ] as const)("refuses %s with the page's own message and changes nothing", (_, tasks, action, error) => {
    const outcome = act([...tasks], action as PageAction);
    expect(outcome.result).toEqual({ success: false, error });
    expect(outcome.list).toEqual(tasks);
  });

  test("add goes to the given day and leaves the selected one alone", () => {
    const { store } = testStore({ tasks: [] });
    expect(performPageAction(store, { action: "add", name: "Plan", date: "2025-02-01" }, new Date(T0)).success).toBe(
      true,
    );
    expect(store.getState().tasks.map((task) => task.date)).toEqual(["2025-02-01"]);
    expect(store.getState().selectedDate).toBe(today);
  });

  test.each([
    [
      { action: "start", id: 3, name: "x" },
      { action: "start", id: 3, name: "x", date: undefined },
    ],
    [{ action: "toggle" }, { action: "toggle", id: undefined, name: undefined, date: undefined }],
    [{ action: "delete" }, null],
    [{ action: "add", id: 0 }, null],
    [{ action: "add", name: 5 }, null],
    ["start", null],
  ])("reads %j", (detail, expected) => {
    expect(readPageAction(detail)).toEqual(expected);
  });
});

describe("status for the shell", () => {
  test("sent at start and on each change of it, never on the clock's ticks", () => {
    const sent: TaskStatusReport[] = [];
    const tasks = [
      makeTask({ id: "a", name: "A", totalFocusTime: 100 }),
      makeTask({ id: "b", name: "B", totalFocusTime: 50, completed: true }),
      makeTask({ id: "c", name: "C", date: yesterday, totalFocusTime: 999 }),
    ];
    const { store } = testStore({ tasks, sendStatus: (status) => sent.push(status) });
    expect(sent).toEqual([{ running: false, today, todaySecondsBefore: 150, pending: 1, completed: 1 }]);
    store.toggleTaskRunning("a");
    expect(sent.at(-1)).toEqual({
      running: true,
      id: "a",
      name: "A",
      date: today,
      secondsBefore: 100,
      startedAt: T0,
      today,
      todaySecondsBefore: 150,
      pending: 1,
      completed: 1,
    });
    const count = sent.length;
    vi.advanceTimersByTime(5000);
    store.setSelectedDate(yesterday);
    expect(sent.length).toBe(count);
  });
});
