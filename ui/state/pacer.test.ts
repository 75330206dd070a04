import { describe, expect, test, vi } from "vitest";
import { DEFAULT_FOCUS_CYCLES } from "../domain/focusCycle";
import type { Notice } from "../domain/notices";
import { DEFAULT_REMINDERS } from "../domain/reminders";
import type { Task } from "../domain/task";
import { T0, runOnFakeClock } from "../testing/testStore";
import { makeTask } from "../testing/testTasks.mjs";
import { Pacer, type PaceInputs } from "./pacer";

runOnFakeClock();

const MIN = 60_000;
const H = 60 * MIN;
const running = (minutesAgo: number): Task =>
  makeTask({ id: "a", name: "Write", isRunning: true, startedAt: T0 - minutesAgo * MIN });
const stopped = makeTask({
  id: "a",
  name: "Write",
  totalFocusTime: 600,
  focusIntervals: [{ start: T0 - H, end: T0 - 50 * MIN }],
});

function pacer(inputs: Partial<PaceInputs>) {
  const shown: Notice[] = [];
  const calls: string[] = [];
  const store = {
    takeBreak: vi.fn(),
    endBreak: vi.fn(),
    toggleTaskRunning: vi.fn(),
    paceChanged: vi.fn(),
  };
  const subject = new Pacer({
    now: () => Date.now(),
    setTimeout: (callback, ms) => setTimeout(callback, ms),
    clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
    show: (notice) => shown.push(notice),
    withdraw: (kind) => calls.push(`withdraw ${kind}`),
    watchActivity: (minutes) => calls.push(`watch ${minutes}`),
    store,
  });
  const base: PaceInputs = {
    tasks: [],
    awayQuestion: null,
    focusBreak: null,
    cycles: DEFAULT_FOCUS_CYCLES,
    reminders: DEFAULT_REMINDERS,
    goal: null,
    ...inputs,
  };
  subject.update(base);
  return { subject, shown, calls, store, base };
}

const cyclesOn = { ...DEFAULT_FOCUS_CYCLES, enabled: true };

describe("Pacer", () => {
  test("with everything off it sets no timer and asks the shell for nothing, timer running or not", () => {
    const { subject, calls, base } = pacer({ tasks: [running(20)] });
    subject.update({ ...base, tasks: [stopped] });
    expect(vi.getTimerCount()).toBe(0);
    expect(calls.filter((call) => call.startsWith("watch"))).toEqual([]);
  });

  test("a focus period's end is told once, on the dot, and its actions reach the store", () => {
    const { subject, shown, store } = pacer({ tasks: [running(20)], cycles: cyclesOn });
    expect(vi.getTimerCount()).toBe(1);
    vi.advanceTimersByTime(5 * MIN - 1);
    expect(shown).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(shown.map(({ kind, body }) => [kind, body])).toEqual([
      ["focus-end", "25 minutes on \u201CWrite\u201D. Time for a 5-minute break."],
    ]);
    expect(store.paceChanged).toHaveBeenCalled();
    vi.advanceTimersByTime(10 * MIN);
    expect(shown).toHaveLength(1);
    subject.answer("focus-end", "take-break");
    expect(store.takeBreak).toHaveBeenCalledOnce();
  });

  test("nothing is told while the away question waits; what fell due is told once it is answered", () => {
    const question = { taskId: "a", startedAt: T0 - 20 * MIN, from: T0 - 10 * MIN, to: T0 + 10 * MIN };
    const { subject, shown, base } = pacer({ tasks: [running(20)], cycles: cyclesOn, awayQuestion: question });
    vi.advanceTimersByTime(30 * MIN);
    expect(shown).toEqual([]);
    expect(vi.getTimerCount()).toBe(0);
    subject.update({ ...base, awayQuestion: null });
    expect(shown.map((notice) => notice.kind)).toEqual(["focus-end"]);
  });

  test("a break's end offers the task again and ends the break", () => {
    const focusBreak = { taskId: "a", from: T0, to: T0 + 5 * MIN };
    const { subject, shown, store } = pacer({ tasks: [stopped], cycles: cyclesOn, focusBreak });
    vi.advanceTimersByTime(5 * MIN);
    expect(shown.map(({ kind, actions }) => [kind, actions])).toEqual([
      ["break-end", [{ id: "back", label: "Back to Write" }]],
    ]);
    expect(store.endBreak).toHaveBeenCalled();
    subject.answer("break-end", "back");
    expect(store.toggleTaskRunning).toHaveBeenCalledWith("a");
  });

  test("not tracking: the shell watches only while no timer runs, and the nudge starts the task that ran last", () => {
    const reminders = { ...DEFAULT_REMINDERS, notTracking: true, notTrackingMinutes: 20 };
    const { subject, shown, calls, store, base } = pacer({ tasks: [stopped], reminders });
    subject.update({ ...base, tasks: [running(0)] });
    subject.activity(20); // late news from the shell, after a start: nothing to say
    subject.update({ ...base, tasks: [stopped] });
    expect(calls).toEqual([
      "watch 20",
      "withdraw not-tracking",
      "withdraw break-end",
      "watch null",
      "withdraw focus-end",
      "withdraw still-running",
      "watch 20",
    ]);
    subject.activity(20);
    expect(shown.map(({ kind, actions }) => [kind, actions])).toEqual([
      ["not-tracking", [{ id: "start", label: "Start Write" }]],
    ]);
    subject.answer("not-tracking", "start");
    expect(store.toggleTaskRunning).toHaveBeenCalledWith("a");
    expect(vi.getTimerCount()).toBe(0);
  });

  test.each([
    ["still running", { stillRunning: true, stillRunningHours: 2 }, null, 2 * H - 20 * MIN, "still-running"],
    ["daily goal", { goalReached: true }, { hours: 1 }, 40 * MIN, "goal-reached"],
  ])("%s is told once when due", (_, reminders, goal, dueIn, kind) => {
    const { shown } = pacer({ tasks: [running(20)], reminders: { ...DEFAULT_REMINDERS, ...reminders }, goal });
    vi.advanceTimersByTime(dueIn - 1);
    expect(shown).toEqual([]);
    vi.advanceTimersByTime(1);
    vi.advanceTimersByTime(3 * H);
    expect(shown.map((notice) => notice.kind)).toEqual([kind]);
  });

  test("what had passed before Vorla started is not told again", () => {
    const { shown } = pacer({
      tasks: [running(3 * 60)],
      cycles: cyclesOn,
      reminders: { ...DEFAULT_REMINDERS, stillRunning: true, stillRunningHours: 1 },
    });
    expect(shown).toEqual([]);
  });
});
