import { describe, expect, test, vi } from "vitest";
import { encodeTasks } from "../domain/codec";
import { MemoryStorage } from "../testing/memoryStorage";
import { TASKS_KEY } from "./persistence";
import type { TaskStore } from "./taskStore";
import type { Task } from "../domain/task";
import { T0, testStore, runOnFakeClock } from "../testing/testStore";
import { makeTask } from "../testing/testTasks.mjs";

runOnFakeClock();

const today = "2025-01-05";

describe("clock and tray title", () => {
  test("nothing running: one empty title, no ticks, no periodic work", () => {
    const { titles, store } = testStore({ tasks: [makeTask({ id: "a", date: today })] });
    expect(vi.getTimerCount()).toBe(0);
    vi.advanceTimersByTime(5000);
    expect(titles).toEqual([""]);
    expect(store.getState().currentTimeMs).toBe(T0);
  });

  test("a task stored as running starts the clock at once; its title goes once, with the clock the shell steps", () => {
    const running = makeTask({
      id: "a",
      name: "Write report",
      date: today,
      isRunning: true,
      startedAt: T0 - 725_000,
      totalFocusTime: 0,
    });
    const { store, titles, sent } = testStore({ tasks: [running] });
    expect(titles).toEqual(["\u25CF Write report \u00B7 00:12:05"]);
    expect(sent[0].clock).toEqual({
      prefix: "\u25CF Write report \u00B7 ",
      secondsBefore: 0,
      startedAt: T0 - 725_000,
      phaseMs: 0, // the store's clock ticks on the moment it started
    });
    vi.advanceTimersByTime(2000);
    expect(store.getState().currentTimeMs).toBe(T0 + 2000);
    expect(titles.length).toBe(1);
  });

  test("with a daily goal the title gains the goal's line, sent again only when its minute moves", () => {
    const running = makeTask({ id: "a", name: "W", date: today, isRunning: true, startedAt: T0 - 725_000 });
    const { store, titles, sent } = testStore({ tasks: [running] });
    store.setDailyGoal({ hours: 2 });
    expect(titles.at(-1)).toBe("\u25CF W \u00B7 00:12:05\nToday 0:12 of 2:00 goal");
    expect(sent.at(-1)!.clock!.suffix).toBe("\nToday 0:12 of 2:00 goal");
    const count = titles.length;
    vi.advanceTimersByTime(54_000);
    expect(titles.length).toBe(count);
    vi.advanceTimersByTime(2000);
    expect(titles.slice(count)).toEqual(["\u25CF W \u00B7 00:13:00\nToday 0:13 of 2:00 goal"]);
    vi.advanceTimersByTime(58_000);
    expect(titles.length).toBe(count + 1);
    store.setDailyGoal(null);
    expect(sent.at(-1)!.clock!.suffix).toBeUndefined();
  });

  test("starting at T sets the clock to T, ticks follow; stopping ends the ticks and keeps the clock", () => {
    const { store, titles, listWrites } = testStore({
      tasks: [makeTask({ id: "a", name: "A", date: today, totalFocusTime: 60 })],
    });
    vi.advanceTimersByTime(300);
    store.toggleTaskRunning("a");
    expect(store.getState().currentTimeMs).toBe(T0 + 300);
    expect(titles.at(-1)).toBe("\u25CF A \u00B7 00:01:00");
    const writesBeforeTicks = listWrites();
    const titlesBeforeTicks = titles.length;
    const listBeforeTicks = store.getState().tasks;
    vi.advanceTimersByTime(3000);
    expect(store.getState().currentTimeMs).toBe(T0 + 3300);
    expect(listWrites()).toBe(writesBeforeTicks); // ticks never write
    expect(titles.length).toBe(titlesBeforeTicks); // nor send the title
    expect(store.getState().tasks).toBe(listBeforeTicks); // nor touch the list

    vi.advanceTimersByTime(500);
    store.toggleTaskRunning("a");
    const stoppedAt = store.getState().currentTimeMs;
    expect(stoppedAt).toBe(T0 + 3800);
    expect(titles.at(-1)).toBe("");
    const sent = titles.length;
    vi.advanceTimersByTime(5000);
    expect(titles.length).toBe(sent);
    expect(store.getState().currentTimeMs).toBe(stoppedAt);
    expect(vi.getTimerCount()).toBe(0);
  });

  test("moving the timer to another task keeps the clock's steps from its start", () => {
    const { store } = testStore({ tasks: [makeTask({ id: "a", date: today }), makeTask({ id: "b", date: today })] });
    store.toggleTaskRunning("a");
    vi.advanceTimersByTime(1500);
    store.toggleTaskRunning("b");
    expect(store.getState().currentTimeMs).toBe(T0 + 1500);
    vi.advanceTimersByTime(500);
    expect(store.getState().currentTimeMs).toBe(T0 + 2000);
    expect(store.getState().tasks.map((t) => t.isRunning)).toEqual([false, true]);
  });

  test("timers held back to the next second still tick once a second", () => {
    const { store } = testStore({ tasks: [makeTask({ id: "a", date: today })], lateBy: 900 });
    store.toggleTaskRunning("a");
    const seconds = new Set<number>();
    store.subscribe(() => seconds.add(Math.floor((store.getState().currentTimeMs - T0) / 1000)));
    vi.advanceTimersByTime(10_000);
    expect(seconds.size).toBeGreaterThanOrEqual(9);
  });

  test("after a sleep or a clock set back, ticks go on once a second", () => {
    const { store } = testStore({ tasks: [makeTask({ id: "a", date: today })] });
    store.toggleTaskRunning("a");
    vi.setSystemTime(T0 + 3_600_000); // the machine slept; no timer fired meanwhile
    vi.advanceTimersByTime(1000);
    const afterSleep = store.getState().currentTimeMs;
    expect(afterSleep).toBeGreaterThanOrEqual(T0 + 3_600_000);
    vi.setSystemTime(afterSleep - 7_200_000); // set back two hours
    let ticks = 0;
    store.subscribe(() => ticks++);
    vi.advanceTimersByTime(3000);
    expect(ticks).toBeGreaterThanOrEqual(2);
  });

  test.each([
    ["the main window's store only watches for late ticks", false, 1],
    ["the popup's store runs no clock", true, 0],
  ])("hidden, %s and sends nothing; shown, views catch up with the wall clock", (_, quiet, timers) => {
    const running = makeTask({ id: "a", name: "A", date: today, isRunning: true, startedAt: T0 });
    const { store, titles, sent } = testStore({ tasks: [running], quietWhenHidden: quiet });
    const seen: number[] = [];
    store.subscribe(() => seen.push(store.getState().currentTimeMs));
    store.setViewsHidden(true);
    const sentBefore = titles.length;
    vi.advanceTimersByTime(3000);
    expect(titles.length).toBe(sentBefore);
    expect(vi.getTimerCount()).toBe(timers);
    expect(seen).toEqual([]); // no view re-drew while hidden
    vi.advanceTimersByTime(400);
    store.setViewsHidden(false);
    expect(seen.at(-1)).toBe(T0 + 3400);
    expect(sent.at(-1)?.clock?.phaseMs).toBe(400); // the tray title steps with the rows again
    vi.advanceTimersByTime(1000);
    expect(seen.at(-1)).toBe(T0 + 4400); // a second's steps again once shown
  });

  test("two stored as running: the first names the title; starting a third stops both", () => {
    const stored = [
      makeTask({ id: "a", name: "First", date: today, isRunning: true, startedAt: T0 - 1000 }),
      makeTask({ id: "b", name: "Second", date: today, isRunning: true, startedAt: T0 - 2000 }),
      makeTask({ id: "c", name: "Third", date: today }),
    ];
    const { store, titles } = testStore({ tasks: stored });
    expect(titles).toEqual(["\u25CF First \u00B7 00:00:01"]);
    store.toggleTaskRunning("c");
    expect(store.getState().tasks.map((t) => t.isRunning)).toEqual([false, false, true]);
    expect(titles.at(-1)).toBe("\u25CF Third \u00B7 00:00:00");
  });

  test("two stored as running: stopping the first leaves the second named", () => {
    const stored = [
      makeTask({ id: "a", name: "First", date: today, isRunning: true, startedAt: T0 - 1000 }),
      makeTask({ id: "b", name: "Second", date: today, isRunning: true, startedAt: T0 - 2000 }),
    ];
    const { store, titles, sent } = testStore({ tasks: stored });
    store.toggleTaskRunning("a");
    expect(titles.at(-1)).toBe("\u25CF Second \u00B7 00:00:02");
    expect(sent.at(-1)?.clock?.startedAt).toBe(T0 - 2000);
  });
});

describe("write-through", () => {
  test("writes once after loading, after every change, never for nothing", () => {
    const { store, listWrites } = testStore({
      tasks: [makeTask({ id: "a", name: "A", date: today, completed: true })],
    });
    expect(listWrites()).toBe(1);
    expect(store.addTask("B").success).toBe(true);
    expect(listWrites()).toBe(2);
    expect(store.addTask(" b ").success).toBe(false);
    store.toggleTaskRunning("a"); // a completed task's timer does not start
    store.deleteTask("missing");
    store.setSelectedDate("2025-01-06");
    expect(listWrites()).toBe(2);
  });

  test("adding for another date is one change, and the selected date and its lists stay", () => {
    const { store, listWrites } = testStore({ tasks: [makeTask({ id: "a", date: today })] });
    const pending = store.getState().pendingTasks;
    let published = 0;
    store.subscribe(() => (published += 1));
    expect(store.addTask("Tomorrow's", "2025-01-06").success).toBe(true);
    expect(published).toBe(1);
    expect(listWrites()).toBe(2);
    expect(store.getState().selectedDate).toBe(today);
    expect(store.getState().pendingTasks).toEqual(pending);
    expect(store.getState().tasks.at(-1)).toMatchObject({ name: "Tomorrow's", date: "2025-01-06" });
    // The same name on the selected date is not a duplicate of the other date's.
    expect(store.addTask("Tomorrow's").success).toBe(true);
  });

  test("a failing write is published until a write succeeds, and the list lives on", () => {
    const { store, storage } = testStore({ tasks: [] });
    expect(store.getState().saveFailed).toBe(false);
    storage.failWrites = true;
    store.addTask("Kept in memory");
    expect(store.getState().saveFailed).toBe(true);
    store.addTask("Still here");
    expect(store.getState().saveFailed).toBe(true);
    expect(store.getState().pendingTasks.map((t) => t.name)).toEqual(["Kept in memory", "Still here"]);
    storage.failWrites = false;
    store.addTask("Third");
    expect(store.getState().saveFailed).toBe(false);
    expect(JSON.parse(storage.values.get(TASKS_KEY)!)).toHaveLength(3);
  });

  test("a store that cannot write at start says so at once", () => {
    const storage = new MemoryStorage({ [TASKS_KEY]: "[]" });
    storage.failWrites = true;
    const { store } = testStore({ storage });
    expect(store.getState().saveFailed).toBe(true);
  });
});

describe("first write", () => {
  test.each([
    ["a first start", {}, (s: MemoryStorage) => expect(JSON.parse(s.values.get(TASKS_KEY)!)).toHaveLength(4)],
    [
      "unreadable stored text",
      { [TASKS_KEY]: "{oops" },
      (s: MemoryStorage) => expect(s.values.get("vorla-tasks-unreadable")).toBe("{oops"),
    ],
  ])("on %s the constructor only reads; start writes", (_, initial: Record<string, string>, check) => {
    const storage = new MemoryStorage(initial);
    const { store } = testStore({ storage, unstarted: true });
    expect(storage.writes).toEqual([]);
    store.start();
    check(storage);
    expect(storage.values.get(TASKS_KEY)).toBe(encodeTasks(store.getState().tasks));
  });
});

describe("reload on the other window's writes", () => {
  test("reads the value stored now; other keys and key-less notices are ignored; no echo", () => {
    const { store, storage, titles } = testStore({ tasks: [] });
    const other = encodeTasks([makeTask({ id: "x", name: "From popup", date: today })]);
    storage.values.set(TASKS_KEY, other);
    store.storageChanged("vorla-theme");
    store.storageChanged(null);
    expect(store.getState().tasks).toEqual([]);
    const titlesBefore = titles.length;
    store.storageChanged(TASKS_KEY);
    expect(store.getState().pendingTasks.map((t) => t.name)).toEqual(["From popup"]);
    // Whatever the store wrote back is the text that was already there.
    expect(storage.values.get(TASKS_KEY)).toBe(other);
    expect(titles.length).toBe(titlesBefore); // still no timer: the same title is not sent again
  });

  test("a write made between loading and listening is not lost", () => {
    const storage = new MemoryStorage({ [TASKS_KEY]: "[]" });
    const { store } = testStore({ storage, unstarted: true });
    const other = encodeTasks([makeTask({ id: "x", name: "Added meanwhile", date: today })]);
    storage.values.set(TASKS_KEY, other);
    store.start();
    expect(store.getState().pendingTasks.map((t) => t.name)).toEqual(["Added meanwhile"]);
    expect(storage.values.get(TASKS_KEY)).toBe(other);
  });

  test("a notice whose read fails keeps the list and writes nothing over the stored one", () => {
    const { store, storage, listWrites } = testStore({ tasks: [makeTask({ id: "a", date: today })] });
    const other = encodeTasks([makeTask({ id: "x", name: "From popup", date: today })]);
    storage.values.set(TASKS_KEY, other);
    const writes = listWrites();
    storage.failReads = true;
    store.storageChanged(TASKS_KEY);
    expect(store.getState().pendingTasks.map((t) => t.id)).toEqual(["a"]);
    expect(listWrites()).toBe(writes);
    storage.failReads = false;
    store.storageChanged(TASKS_KEY);
    expect(store.getState().pendingTasks.map((t) => t.name)).toEqual(["From popup"]);
  });

  test("the key deleted from outside brings the sample data back", () => {
    const { store, storage } = testStore({ tasks: [] });
    storage.values.delete(TASKS_KEY);
    store.storageChanged(TASKS_KEY);
    expect(store.getState().tasks.length).toBe(4);
    expect(storage.values.has(TASKS_KEY)).toBe(true);
  });

  test("a task started in the other window starts this window's clock", () => {
    const { store, storage } = testStore({ tasks: [makeTask({ id: "a", date: today })] });
    vi.advanceTimersByTime(250);
    storage.values.set(TASKS_KEY, JSON.stringify([makeTask({ id: "a", date: today, isRunning: true, startedAt: T0 })]));
    store.storageChanged(TASKS_KEY);
    expect(vi.getTimerCount()).toBe(1);
    expect(store.getState().currentTimeMs).toBe(T0 + 250);
  });
});

test("the selected date filters pending and completed, in list order, and does not move by itself", () => {
  const { store } = testStore({
    tasks: [
      makeTask({ id: "a", date: today }),
      makeTask({ id: "b", date: "2025-01-04" }),
      makeTask({ id: "c", date: today, completed: true }),
      makeTask({ id: "d", date: today }),
    ],
  });
  expect(store.getState().selectedDate).toBe(today);
  expect(store.getState().pendingTasks.map((t) => t.id)).toEqual(["a", "d"]);
  expect(store.getState().completedTasks.map((t) => t.id)).toEqual(["c"]);
  vi.advanceTimersByTime(24 * 3600 * 1000);
  expect(store.getState().selectedDate).toBe(today);
  store.setSelectedDate("2025-01-04");
  expect(store.getState().pendingTasks.map((t) => t.id)).toEqual(["b"]);
});

test("two windows giving a new day its repeating task store it once", () => {
  const daily = makeTask({ id: "s", name: "Standup", date: "2025-01-04" });
  const storage = new MemoryStorage({
    [TASKS_KEY]: JSON.stringify([
      { ...daily, seriesId: "s", repeat: { days: [0, 1, 2, 3, 4, 5, 6], last: "2025-01-04" } },
    ]),
  });
  const first = testStore({ storage }).store;
  const second = testStore({ storage }).store;
  first.makeOccurrences(today);
  second.makeOccurrences(today);
  second.storageChanged(TASKS_KEY);
  first.storageChanged(TASKS_KEY);
  for (const store of [first, second]) {
    expect(store.getState().pendingTasks.map((task) => task.name)).toEqual(["Standup"]);
  }
  const stored = JSON.parse(storage.values.get(TASKS_KEY)!) as Task[];
  expect(stored.filter((task) => task.date === today)).toHaveLength(1);
});

describe("undo", () => {
  const listOf = () => [
    makeTask({ id: "a", name: "Write report", date: today }),
    makeTask({ id: "b", name: "Read", date: today, isRunning: true, startedAt: T0 - 60_000 }),
  ];

  test.each([
    ["delete", (store: TaskStore) => store.deleteTask("a"), "Deleted \u201CWrite report\u201D"],
    ["clear all", (store: TaskStore) => store.clearAllTasks(), "Cleared all tasks"],
    ["an import", (store: TaskStore) => store.replaceAll([], "Imported 0 tasks"), "Imported 0 tasks"],
    ["the sample data", (store: TaskStore) => store.loadSampleData(), "Replaced your tasks with the sample"],
  ])("after %s puts back the very list, stored, running stretch and all", (_, act, message) => {
    const { store, storage } = testStore({ tasks: listOf() });
    const before = storage.values.get(TASKS_KEY);
    act(store);
    expect(store.getState().undoOffer?.message).toBe(message);
    expect(storage.values.get(TASKS_KEY)).not.toBe(before);
    store.undo();
    expect(storage.values.get(TASKS_KEY)).toBe(before);
    expect(store.getState().tasks).toEqual(listOf());
    expect(store.getState().undoOffer).toBeNull();
    expect(vi.getTimerCount()).toBe(1); // the running task's clock ticks again
  });

  test("any later change to the list, here or in the other window, ends the offer", () => {
    const { store, storage } = testStore({ tasks: listOf() });
    store.deleteTask("a");
    store.addTask("New");
    expect(store.getState().undoOffer).toBeNull();
    store.undo();
    expect(store.getState().tasks.map((t) => t.name)).toEqual(["Read", "New"]);

    store.deleteTask("b");
    storage.values.set(TASKS_KEY, encodeTasks([makeTask({ id: "x", date: today })]));
    store.storageChanged(TASKS_KEY);
    expect(store.getState().undoOffer).toBeNull();
  });

  test("a dismissal ends only its own offer; nothing happened offers nothing", () => {
    const { store } = testStore({ tasks: listOf() });
    store.deleteTask("missing");
    expect(store.getState().undoOffer).toBeNull();
    store.deleteTask("a");
    const first = store.getState().undoOffer!;
    store.deleteTask("b");
    store.dismissUndo(first.id);
    expect(store.getState().undoOffer?.message).toBe("Deleted \u201CRead\u201D");
    store.dismissUndo(store.getState().undoOffer!.id);
    expect(store.getState().undoOffer).toBeNull();
  });

  test.each([
    [["old"], "Moved \u201COld\u201D to today"],
    [["old", "worked", "clash"], "Moved 2 tasks to today"],
  ])("a move to today of %j is one change, taken back whole", (ids, message) => {
    const earlier = [
      makeTask({ id: "old", name: "Old", date: "2025-01-03" }),
      makeTask({ id: "worked", name: "Worked", date: "2025-01-04", totalFocusTime: 5 }),
      makeTask({ id: "clash", name: "write REPORT", date: "2025-01-04" }),
    ];
    const { store, storage } = testStore({ tasks: [...listOf(), ...earlier], newId: () => "new" });
    const before = storage.values.get(TASKS_KEY);
    const outcome = store.moveToToday(ids, today);
    expect(outcome.clashes.map((task) => task.id)).toEqual(ids.includes("clash") ? ["clash"] : []);
    expect(store.getState().pendingTasks.length).toBe(2 + outcome.moved);
    expect(store.getState().undoOffer?.message).toBe(message);
    store.undo();
    expect(storage.values.get(TASKS_KEY)).toBe(before);
  });

  test("the sample data over an empty list replaces nothing, so it offers no undo", () => {
    const { store } = testStore({ tasks: [] });
    store.loadSampleData();
    expect(store.getState().tasks.length).toBe(4);
    expect(store.getState().undoOffer).toBeNull();
  });
});
