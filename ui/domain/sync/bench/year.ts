/**
 * A year of one device's records for a realistic day-by-day use: 20,000
 * tasks over 365 days, with renames, moves, checks, date changes, deletes and
 * timed stretches. What the sync benchmarks measure against.
 */
import { toDateKey } from "../../dates";
import { keyBetween, spreadKeys } from "../orderKeys";
import { Recorder } from "../recorder";
import type { SyncRecord } from "../records";

const TASKS = 20_000;
const DAYS = 365;
const START = Date.UTC(2025, 0, 1, 8);
const MINUTE = 60_000;

function generator(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = Math.imul(state ^ (state >>> 15), state | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** A year of one device's work: adds, renames, checks, moves, reorders, deletes, and timed stretches. */
export function yearOfRecords(): SyncRecord[] {
  const random = generator(7);
  const device = new Recorder("b4y8n2k6q0w3e5r7");
  const keys = spreadKeys(TASKS);
  const perDay = Math.ceil(TASKS / DAYS);
  const records: SyncRecord[] = [];
  for (let i = 0; i < TASKS; i++) {
    const day = Math.floor(i / perDay);
    let now = START + day * 86_400_000 + (i % perDay) * 8 * MINUTE;
    const id = `task-${i}`;
    const date = toDateKey(new Date(now));
    records.push(device.add(now, id, `Task ${i}`, date, keys[i]!));
    if (random() < 0.3) records.push(device.set((now += MINUTE), id, "name", `Task ${i}, renamed`));
    if (random() < 0.15)
      records.push(device.set((now += MINUTE), id, "order", keyBetween(keys[i - 2] ?? null, keys[i - 1] ?? null)));
    for (let s = Math.floor(random() * 3); s >= 0; s--) {
      const start = device.start((now += MINUTE), id);
      records.push(start, device.stop((now += 3 * MINUTE), id, start.stamp));
    }
    if (random() < 0.8) records.push(device.set((now += MINUTE), id, "completed", true));
    else if (random() < 0.5)
      records.push(device.set((now += MINUTE), id, "date", toDateKey(new Date(now + 86_400_000))));
    if (random() < 0.05) records.push(device.delete(now + MINUTE, id));
  }
  return records;
}
