import { describe, expect, test, vi } from "vitest";
import { ALIVE_KEY } from "../domain/aliveMark";
import { AWAY_KEY, type AwayAnswer } from "../domain/away";
import { RUNNING_ON_KEY } from "../domain/sync/runningOn";
import { MemoryStorage } from "../testing/memoryStorage";
import { TASKS_KEY } from "./persistence";
import type { Task } from "../domain/task";
import { T0, testStore, runOnFakeClock } from "../testing/testStore";
import { makeTask } from "../testing/testTasks.mjs";

const MIN = 60_000;
const STARTED = T0 - 30 * MIN;
const running = makeTask({ id: "a", name: "Write report", isRunning: true, startedAt: STARTED, totalFocusTime: 60 });

function storeOn(storage: MemoryStorage) {
  return testStore({ storage }).store;
}

function setUp(tasks: Task[] = [running]) {
  return testStore({ tasks });
}

runOnFakeClock();

describe("a question about time away", () => {
  test("freezes the shown time and the title at the moment the user left, writing only the question", () => {
    const { store, storage, titles, sent, listWrites } = setUp();
    const writes = listWrites();
    store.askAway({ from: T0 - 20 * MIN, to: T0 }, 10 * MIN);
    expect(store.getState().awayQuestion).toEqual({ taskId: "a", startedAt: STARTED, from: T0 - 20 * MIN, to: T0 });
    expect(store.getState().currentTimeMs).toBe(T0 - 20 * MIN);
    expect(titles.at(-1)).toBe("\u25CF Write report \u00B7 00:11:00 (away)");
    expect(sent.at(-1)?.clock).toBeUndefined(); // the shell is not asked to step it
    vi.advanceTimersByTime(5000);
    expect(store.getState().currentTimeMs).toBe(T0 - 20 * MIN);
    expect(titles.at(-1)).toBe("\u25CF Write report \u00B7 00:11:00 (away)");
    expect(listWrites()).toBe(writes);
    expect(JSON.parse(storage.values.get(AWAY_KEY)!)).toMatchObject({ taskId: "a", from: T0 - 20 * MIN });
  });

  test.each([
    ["shorter than asked for", { from: T0 - 5 * MIN, to: T0 }, null],
    ["mostly before the stretch began", { from: STARTED - 60 * MIN, to: STARTED + 5 * MIN }, null],
    ["before the stretch began, still long enough after it", { from: STARTED - 60 * MIN, to: T0 }, STARTED],
  ])("a period %s", (_, period, from) => {
    const { store } = setUp();
    store.askAway(period, 10 * MIN);
    expect(store.getState().awayQuestion?.from ?? null).toBe(from);
  });

  test("nothing is asked while no timer runs", () => {
    const { store, storage } = setUp([makeTask({ id: "a" })]);
    store.askAway({ from: T0 - 60 * MIN, to: T0 }, 10 * MIN);
    expect(store.getState().awayQuestion).toBeNull();
    expect(storage.values.has(AWAY_KEY)).toBe(false);
  });

  test("another device's timer is not this device's to cut: nothing is asked, and a question asked before sync named it goes", () => {
    const { store, storage } = setUp();
    store.askAway({ from: T0 - 20 * MIN, to: T0 }, 10 * MIN);
    store.setRunningOn({ taskId: "a", deviceName: "Desk" });
    expect(store.getState().awayQuestion).toBeNull();
    expect(storage.values.get(AWAY_KEY)).toBe("null");
    expect(store.getState().currentTimeMs).toBe(T0);
    store.askAway({ from: T0 - 20 * MIN, to: T0 }, 10 * MIN);
    expect(store.getState().awayQuestion).toBeNull();
    store.setRunningOn(null);
    store.askAway({ from: T0 - 20 * MIN, to: T0 }, 10 * MIN);
    expect(store.getState().awayQuestion).not.toBeNull();
  });

  test("the name of another device's timer that the last run left stored goes once sync says none runs", () => {
    const stale = JSON.stringify({ taskId: "a", deviceName: "Desk" });
    const storage = new MemoryStorage({ [TASKS_KEY]: JSON.stringify([running]), [RUNNING_ON_KEY]: stale });
    storeOn(storage).setRunningOn(null);
    expect(storage.values.get(RUNNING_ON_KEY)).toBe("null");
  });

  test("the same absence reported twice is one question spanning both", () => {
    const { store } = setUp();
    store.askAway({ from: T0 - 20 * MIN, to: T0 - 100 }, 10 * MIN);
    store.askAway({ from: T0 - 20 * MIN + 900, to: T0 }, 10 * MIN);
    expect(store.getState().awayQuestion).toMatchObject({ from: T0 - 20 * MIN, to: T0 });
  });
});

describe("the answers", () => {
  const left = T0 - 20 * MIN;
  test.each<[AwayAnswer, Partial<Task>]>([
    ["keep", { isRunning: true, startedAt: STARTED, totalFocusTime: 60, focusIntervals: [] }],
    [
      "discard-and-stop",
      { isRunning: false, startedAt: null, totalFocusTime: 60 + 600, focusIntervals: [{ start: STARTED, end: left }] },
    ],
    [
      "discard-and-continue",
      {
        isRunning: true,
        startedAt: T0 + 3000,
        totalFocusTime: 60 + 600,
        focusIntervals: [{ start: STARTED, end: left }],
      },
    ],
  ])("%s", (answer, expected) => {
    const { store, storage } = setUp();
    store.askAway({ from: left, to: T0 }, 10 * MIN);
    vi.advanceTimersByTime(3000); // the user reads the question
    store.answerAway(answer);
    const state = store.getState();
    expect(state.tasks[0]).toMatchObject(expected);
    expect(JSON.parse(storage.values.get(TASKS_KEY)!)[0]).toMatchObject(expected);
    expect(state.awayQuestion).toBeNull();
    expect(storage.values.get(AWAY_KEY)).toBe("null");
    expect(state.currentTimeMs).toBe(T0 + 3000);
  });

  test("an answer after the stretch changed in the other window changes nothing", () => {
    const { store, storage } = setUp();
    store.askAway({ from: T0 - 20 * MIN, to: T0 }, 10 * MIN);
    const restarted = [{ ...running, startedAt: T0 + 1000 }];
    storage.values.set(TASKS_KEY, JSON.stringify(restarted));
    store.storageChanged(TASKS_KEY);
    expect(store.getState().awayQuestion).toBeNull();
    store.answerAway("discard-and-stop");
    expect(store.getState().tasks).toEqual(restarted);
  });
});

test("the other window freezes with the question and thaws with the answer", () => {
  const storage = new MemoryStorage({ [TASKS_KEY]: JSON.stringify([running]) });
  const main = storeOn(storage);
  const { store: popup, titles: popupTitles } = testStore({ storage });
  main.askAway({ from: T0 - 20 * MIN, to: T0 }, 10 * MIN);
  popup.storageChanged(AWAY_KEY);
  expect(popup.getState().currentTimeMs).toBe(T0 - 20 * MIN);
  expect(popupTitles.at(-1)).toMatch(/\(away\)$/);
  vi.advanceTimersByTime(2000);
  main.answerAway("keep");
  popup.storageChanged(AWAY_KEY);
  expect(popup.getState().awayQuestion).toBeNull();
  expect(popup.getState().currentTimeMs).toBe(T0 + 2000);
  expect(popupTitles.at(-1)).toBe("\u25CF Write report \u00B7 00:31:02");
});

test("a question left by a quit is asked again after a restart, while its stretch still runs", () => {
  const { store, storage } = setUp();
  store.askAway({ from: T0 - 20 * MIN, to: T0 }, 10 * MIN);
  store.stop();
  expect(storeOn(storage).getState().awayQuestion).toMatchObject({ from: T0 - 20 * MIN });
  storage.values.set(TASKS_KEY, JSON.stringify([{ ...running, isRunning: false, startedAt: null }]));
  expect(storeOn(storage).getState().awayQuestion).toBeNull();
});

test("a tick that comes far too late reports the gap from the last tick", () => {
  const { store } = setUp();
  const gaps: Array<{ from: number; to: number }> = [];
  store.onClockGap((gap) => gaps.push(gap));
  vi.advanceTimersByTime(2000);
  vi.advanceTimersByTime(30_000);
  expect(gaps).toEqual([]);
  vi.setSystemTime(T0 + 32_000 + 90 * MIN); // asleep: no timer fired meanwhile
  vi.advanceTimersByTime(1000);
  expect(gaps).toEqual([{ from: T0 + 32_000, to: T0 + 33_000 + 90 * MIN }]);
});

test("a hidden window's rare ticks still report a sleep, from the last tick before it", () => {
  const { store } = setUp();
  const gaps: Array<{ from: number; to: number }> = [];
  store.onClockGap((gap) => gaps.push(gap));
  store.setViewsHidden(true);
  vi.advanceTimersByTime(40_000);
  vi.setSystemTime(T0 + 40_000 + 90 * MIN);
  vi.advanceTimersByTime(5000);
  expect(gaps).toEqual([{ from: T0 + 30_000, to: T0 + 45_000 + 90 * MIN }]);
});

describe("the time Vorla was closed while a timer ran", () => {
  const asked = { enabled: true, thresholdMs: 5 * MIN };
  // The last run renews its mark at T0, T0 + 15 s and T0 + 30 s, and ends at T0 + 40 s.
  const lastMark = T0 + 30_000;
  const ended = T0 + 40_000;

  test.each([
    ["a quit, longer than the threshold", "quit", 6 * MIN, asked, lastMark],
    ["a quit, shorter than the threshold", "quit", 4 * MIN, asked, null],
    ["a quit, with away questions off", "quit", 6 * MIN, { ...asked, enabled: false }, null],
    ["a crash or a power cut: no quit, the last mark stands", "crash", 20 * MIN, asked, lastMark],
    ["a quit after the timer was stopped", "stopped", 6 * MIN, asked, null],
  ] as const)("%s", (_, end, closedFor, asking, from) => {
    const storage = new MemoryStorage({ [TASKS_KEY]: JSON.stringify([running]) });
    const last = storeOn(storage);
    if (end === "stopped") last.toggleTaskRunning("a");
    vi.advanceTimersByTime(ended - T0);
    if (end === "crash") vi.clearAllTimers();
    else last.stop();

    vi.setSystemTime(ended + closedFor);
    const store = storeOn(storage);
    store.askAboutClosedTime(asking);
    const question = store.getState().awayQuestion;
    expect(question && { from: question.from, to: question.to, closed: question.closed }).toEqual(
      from === null ? null : { from, to: ended + closedFor, closed: true },
    );
    // Asked once only: the new run's own mark is no closed time.
    store.answerAway("keep");
    store.askAboutClosedTime(asking);
    expect(store.getState().awayQuestion).toBeNull();
  });

  test("without a mark (a first start) nothing is asked", () => {
    const store = storeOn(new MemoryStorage({ [TASKS_KEY]: JSON.stringify([running]) }));
    store.askAboutClosedTime(asked);
    expect(store.getState().awayQuestion).toBeNull();
  });

  test("while the main window is hidden the mark is renewed every minute, and every 15 s once it shows again", () => {
    const storage = new MemoryStorage({ [TASKS_KEY]: JSON.stringify([running]) });
    const marks: number[] = [];
    const setItem = storage.setItem.bind(storage);
    vi.spyOn(storage, "setItem").mockImplementation((key, value) => {
      if (key === ALIVE_KEY) marks.push(Number(value) - T0);
      setItem(key, value);
    });
    const { store } = testStore({ storage });
    store.setViewsHidden(true);
    vi.advanceTimersByTime(5 * MIN);
    // A crash between two marks overstates the closed time by at most a minute.
    expect(marks).toEqual([0, 1, 2, 3, 4, 5].map((n) => n * MIN));
    store.setViewsHidden(false);
    marks.length = 0;
    vi.advanceTimersByTime(MIN);
    expect(marks).toEqual([15_000, 30_000, 45_000, 60_000].map((ms) => 5 * MIN + ms));
  });

  test("only the main window's store keeps the mark", () => {
    const storage = new MemoryStorage({ [TASKS_KEY]: JSON.stringify([running]) });
    testStore({ storage, quietWhenHidden: true });
    vi.advanceTimersByTime(20_000);
    expect(storage.values.has(ALIVE_KEY)).toBe(false);
  });
});
