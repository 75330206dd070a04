import { describe, expect, it } from "vitest";
import { TodaySource } from "./today";

/** A source on a clock the test sets by hand, with its one timer and its "shown" callback exposed. */
function setUp(start: Date) {
  let now = start;
  const timers = new Map<number, { callback: () => void; due: number }>();
  let nextHandle = 1;
  let shown: (() => void) | null = null;
  const source = new TodaySource({
    now: () => now,
    setTimeout: (callback, ms) => {
      timers.set(nextHandle, { callback, due: now.getTime() + ms });
      return nextHandle++;
    },
    clearTimeout: (handle) => timers.delete(handle as number),
    onShown: (callback) => {
      shown = callback;
      return () => (shown = null);
    },
  });
  const heard: string[] = [];
  const listen = () => source.subscribe(() => heard.push(source.getSnapshot()));
  return {
    source,
    heard,
    listen,
    timers,
    setNow: (date: Date) => (now = date),
    /** Moves the clock to the due timer and fires it. */
    fireTimer: () => {
      const [handle, timer] = [...timers][0]!;
      timers.delete(handle);
      now = new Date(timer.due);
      timer.callback();
    },
    show: () => shown?.(),
    isWatchingShown: () => shown !== null,
  };
}

describe("TodaySource", () => {
  it("moves at midnight, once, and keeps one timer", () => {
    const t = setUp(new Date(2026, 1, 10, 23, 0));
    t.listen();
    expect(t.source.getSnapshot()).toBe("2026-02-10");
    expect(t.timers.size).toBe(1);
    t.fireTimer();
    expect(t.heard).toEqual(["2026-02-11"]);
    expect(t.timers.size).toBe(1);
  });

  it("a timer that fires early changes nothing and waits for the real midnight", () => {
    const t = setUp(new Date(2026, 1, 10, 23, 0));
    t.listen();
    t.setNow(new Date(2026, 1, 10, 23, 59, 59, 990));
    t.timers.get([...t.timers.keys()][0]!)!.callback();
    expect(t.heard).toEqual([]);
    t.fireTimer();
    expect(t.heard).toEqual(["2026-02-11"]);
  });

  it("after a sleep with no timer fired, showing the window moves it to the new day", () => {
    const t = setUp(new Date(2026, 1, 10, 9, 0));
    t.listen();
    t.setNow(new Date(2026, 1, 12, 8, 0));
    t.show();
    expect(t.heard).toEqual(["2026-02-12"]);
    t.show();
    expect(t.heard).toEqual(["2026-02-12"]);
  });

  it("catches up when the first view subscribes, and stops everything when the last leaves", () => {
    const t = setUp(new Date(2026, 1, 10, 9, 0));
    t.setNow(new Date(2026, 1, 11, 9, 0));
    const stopFirst = t.listen();
    const stopSecond = t.listen();
    expect(t.source.getSnapshot()).toBe("2026-02-11");
    stopFirst();
    expect([t.timers.size, t.isWatchingShown()]).toEqual([1, true]);
    stopSecond();
    expect([t.timers.size, t.isWatchingShown()]).toEqual([0, false]);
  });
});
