/**
 * A hybrid logical clock stamp: wall milliseconds, a counter for changes in
 * the same millisecond (or while the wall clock lags behind a stamp already
 * seen), and the device that made it. Stamps of one device never repeat, so
 * every change has its own place in one total order shared by all devices.
 */
export interface Stamp {
  readonly wall: number;
  readonly counter: number;
  readonly device: string;
}

/** Orders stamps by wall time, then counter, then device id; 0 only for the same stamp. */
export function compareStamps(a: Stamp, b: Stamp): number {
  if (a.wall !== b.wall) return a.wall < b.wall ? -1 : 1;
  if (a.counter !== b.counter) return a.counter < b.counter ? -1 : 1;
  if (a.device === b.device) return 0;
  return a.device < b.device ? -1 : 1;
}

export const isAfter = (a: Stamp, b: Stamp): boolean => compareStamps(a, b) > 0;

/** A device's clock before it has stamped or seen anything. */
export function startClock(device: string): Stamp {
  return { wall: 0, counter: 0, device };
}

/**
 * The stamp of a change made now on the device whose latest stamp is `local`.
 * A wall clock set back (or slower than a stamp already seen) never makes a
 * stamp go back: the counter carries on from the latest one instead.
 */
export function tick(local: Stamp, nowMs: number): Stamp {
  if (nowMs > local.wall) return { wall: nowMs, counter: 0, device: local.device };
  return { wall: local.wall, counter: local.counter + 1, device: local.device };
}

/**
 * The device's clock after it has read a stamp from another device: whatever
 * it stamps next orders after everything it has seen, even when its own wall
 * clock runs minutes behind the other's.
 */
export function receive(local: Stamp, remote: Stamp, nowMs: number): Stamp {
  const wall = Math.max(local.wall, remote.wall, nowMs);
  let counter = 0;
  if (wall === local.wall && wall === remote.wall) counter = Math.max(local.counter, remote.counter) + 1;
  else if (wall === local.wall) counter = local.counter + 1;
  else if (wall === remote.wall) counter = remote.counter + 1;
  return { wall, counter, device: local.device };
}

/** A compact key naming one stamp, e.g. to find a record again in a map. */
export function stampKey(stamp: Stamp): string {
  return `${stamp.wall}.${stamp.counter}.${stamp.device}`;
}
