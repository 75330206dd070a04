import { describe, expect, test, vi } from "vitest";
import { encodeTasks } from "../domain/codec";
import { FOCUS_BREAK_KEY, FOCUS_CYCLES_KEY } from "../domain/focusCycle";
import { MemoryStorage } from "../testing/memoryStorage";
import { TASKS_KEY } from "./persistence";
import { T0, testStore, runOnFakeClock } from "../testing/testStore";
import { makeTask } from "../testing/testTasks.mjs";

runOnFakeClock();

const MIN = 60_000;
const CYCLES_ON = JSON.stringify({ enabled: true, focusMinutes: 25, shortBreakMinutes: 5, longBreakMinutes: 15 });

function storeWith(running: boolean, cycles: string | null = CYCLES_ON) {
  const task = makeTask({ id: "a", name: "Write", isRunning: running, startedAt: running ? T0 - 10 * MIN : null });
  const storage = new MemoryStorage({ [TASKS_KEY]: encodeTasks([task]) });
  if (cycles) storage.setItem(FOCUS_CYCLES_KEY, cycles);
  return testStore({ storage });
}

describe("focus cycles in the store", () => {
  test("off: the title counts up as ever and no focus period is counted", () => {
    const { store, titles } = storeWith(true, null);
    expect(store.getState().focusEndsAt).toBeNull();
    expect(titles).toEqual(["\u25CF Write \u00B7 00:10:00"]);
  });

  test("on: the title counts the period down for the shell to step, and starts the next period at its end", () => {
    const { store, titles, sent } = storeWith(true);
    expect(store.getState().focusEndsAt).toBe(T0 + 15 * MIN);
    expect(titles).toEqual(["\u25CF Write \u00B7 15:00 left"]);
    expect(sent[0].clock).toMatchObject({ countdownTo: T0 + 15 * MIN, suffix: " left" });
    vi.advanceTimersByTime(15 * MIN - 1000);
    expect(titles).toHaveLength(1);
    vi.advanceTimersByTime(1000);
    expect(store.getState().focusEndsAt).toBe(T0 + 40 * MIN);
    expect(titles.at(-1)).toBe("\u25CF Write \u00B7 25:00 left");
    // The tracked time is what it is without cycles.
    store.toggleTaskRunning("a");
    expect(store.getState().tasks[0].totalFocusTime).toBe(25 * 60);
  });

  test("turned on in the other window, the running timer counts down at once", () => {
    const { store, storage, titles } = storeWith(true, null);
    storage.setItem(FOCUS_CYCLES_KEY, CYCLES_ON);
    store.storageChanged(FOCUS_CYCLES_KEY);
    expect(titles.at(-1)).toBe("\u25CF Write \u00B7 15:00 left");
  });

  test("a break stops the timer and counts down in the title; starting a timer ends it", () => {
    const { store, storage, titles } = storeWith(true);
    vi.advanceTimersByTime(15 * MIN);
    store.takeBreak();
    const { tasks, focusBreak, focusEndsAt } = store.getState();
    expect(tasks[0].isRunning).toBe(false);
    expect(tasks[0].totalFocusTime).toBe(25 * 60);
    expect(focusEndsAt).toBeNull();
    expect(focusBreak).toEqual({ taskId: "a", from: T0 + 15 * MIN, to: T0 + 20 * MIN });
    expect(titles.at(-1)).toBe("Break \u00B7 5:00 left");
    expect(storage.getItem(FOCUS_BREAK_KEY)).not.toBe("null");
    store.toggleTaskRunning("a");
    expect(store.getState().focusBreak).toBeNull();
    expect(storage.getItem(FOCUS_BREAK_KEY)).toBe("null");
    expect(titles.at(-1)).toBe("\u25CF Write \u00B7 25:00 left");
  });

  test("the fourth period's break is the long one", () => {
    const { store } = storeWith(true);
    vi.advanceTimersByTime((15 + 3 * 25) * MIN);
    store.takeBreak();
    const { from, to } = store.getState().focusBreak!;
    expect(to - from).toBe(15 * MIN);
  });

  test("while the away question waits the period stands still", () => {
    const { store } = storeWith(true);
    vi.advanceTimersByTime(20 * MIN);
    store.askAway({ from: T0 + 10 * MIN, to: T0 + 20 * MIN }, MIN);
    expect(store.getState().focusEndsAt).toBeNull();
    store.answerAway("discard-and-continue");
    // 20 minutes were focus before the user left; the period goes on from now, as it will a second later.
    expect(store.getState().focusEndsAt).toBe(Date.now() + 5 * MIN);
    vi.advanceTimersByTime(1000);
    expect(store.getState().focusEndsAt).toBe(Date.now() + 5 * MIN - 1000);
  });
});
