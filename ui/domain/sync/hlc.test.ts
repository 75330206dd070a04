import { describe, expect, it } from "vitest";
import { compareStamps, receive, startClock, tick, type Stamp } from "./hlc";

const stamp = (wall: number, counter: number, device: string): Stamp => ({ wall, counter, device });
const MINUTE = 60_000;

describe("stamp order", () => {
  it.each([
    [stamp(1, 9, "z"), stamp(2, 0, "a"), -1],
    [stamp(5, 1, "z"), stamp(5, 2, "a"), -1],
    [stamp(5, 2, "a"), stamp(5, 2, "b"), -1],
    [stamp(5, 2, "b"), stamp(5, 2, "b"), 0],
    [stamp(7, 0, "a"), stamp(5, 3, "b"), 1],
  ])("%o against %o is %i", (a, b, expected) => {
    expect(Math.sign(compareStamps(a, b))).toBe(expected);
    expect(Math.sign(compareStamps(b, a)) === -expected).toBe(true);
  });
});

describe("tick", () => {
  it.each([
    ["a fresh clock takes the wall time", startClock("a"), 1000, stamp(1000, 0, "a")],
    ["a later wall time resets the counter", stamp(1000, 4, "a"), 1001, stamp(1001, 0, "a")],
    ["the same millisecond counts on", stamp(1000, 4, "a"), 1000, stamp(1000, 5, "a")],
    ["a clock set back never goes back", stamp(1000, 4, "a"), 10, stamp(1000, 5, "a")],
  ])("%s", (_name, local, now, expected) => {
    expect(tick(local, now)).toEqual(expected);
  });
});

describe("receive", () => {
  it.each([
    ["own wall clock ahead of both", stamp(100, 3, "a"), stamp(200, 7, "b"), 300, stamp(300, 0, "a")],
    ["remote stamp ahead", stamp(100, 3, "a"), stamp(200, 7, "b"), 150, stamp(200, 8, "a")],
    ["own stamp ahead", stamp(250, 3, "a"), stamp(200, 7, "b"), 150, stamp(250, 4, "a")],
    ["both at the same wall", stamp(200, 3, "a"), stamp(200, 7, "b"), 150, stamp(200, 8, "a")],
  ])("%s", (_name, local, remote, now, expected) => {
    expect(receive(local, remote, now)).toEqual(expected);
  });

  it("orders a slow device's next change after what it has seen from a device 10 minutes ahead", () => {
    const now = 1_700_000_000_000;
    const fast = tick(startClock("fast"), now + 10 * MINUTE);
    let slow = tick(startClock("slow"), now);
    slow = receive(slow, fast, now + 1);
    const slowChange = tick(slow, now + 2);
    expect(compareStamps(slowChange, fast)).toBeGreaterThan(0);
    // ...and a change the fast device makes after hearing back orders after that one.
    const fastAgain = tick(receive(fast, slowChange, now + 10 * MINUTE), now + 10 * MINUTE);
    expect(compareStamps(fastAgain, slowChange)).toBeGreaterThan(0);
  });
});
