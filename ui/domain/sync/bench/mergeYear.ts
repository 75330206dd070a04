/**
 * How long merging another device's year of records takes, for 20,000 tasks,
 * and how big its folder is against the stored list. Run with ./run.
 */
import { toDateKey } from "../../dates";
import { readFolder, recordFile, snapshotFile } from "../files";
import { mergeRecords } from "../merge";
import { keyBetween, spreadKeys } from "../orderKeys";
import { Recorder } from "../recorder";
import type { SyncRecord } from "../records";
import { compactOwn } from "../snapshot";
import { withLocalFields } from "../localFields";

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
function yearOfRecords(): SyncRecord[] {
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

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)]!;
}

/** Median wall and CPU milliseconds: on a busy machine the CPU time tells more. */
function time(runs: number, work: () => void): string {
  const wall: number[] = [];
  const cpu: number[] = [];
  for (let i = 0; i < runs; i++) {
    const began = performance.now();
    const used = process.cpuUsage();
    work();
    const { user, system } = process.cpuUsage(used);
    wall.push(performance.now() - began);
    cpu.push((user + system) / 1000);
  }
  return `${median(wall).toFixed(0)} ms (CPU ${median(cpu).toFixed(0)} ms)`;
}

const records = yearOfRecords();
const device = records[0]!.stamp.device;
const end = records.at(-1)!.stamp.wall;
const compacted = compactOwn(records, records, end);
const snapshot = snapshotFile(device, 1, compacted);
// The same year as a snapshot plus a month of records written one file a day since.
const monthFiles = Array.from({ length: 30 }, (_, i) =>
  recordFile(device, 2 + i, records.slice(i * 300, i * 300 + 300)),
);
const folder: [string, string][] = [snapshot, ...monthFiles].map((f) => [f.path, f.text]);
const merged = mergeRecords(records);
const storedChars = JSON.stringify(merged.tasks).length;
const runs = 7;

const lines = [
  `records: ${records.length}, after compaction: ${compacted.length}, tasks: ${merged.tasks.length}`,
  `merge a year of records: ${time(runs, () => mergeRecords(records))}, median of ${runs}`,
  `read the folder (checksums, parse) and merge: ${time(runs, () => mergeRecords(readFolder(folder).records))}`,
  `read the folder alone (checksums, parse): ${time(runs, () => readFolder(folder))}`,
  `compact: ${time(runs, () => compactOwn(records, records, end))}`,
  // What the page's thread still does once the worker has merged: take the result in and keep local members.
  `on the page's thread, take the result in: ${time(runs, () => structuredClone(merged))}, ` +
    `keep local members: ${time(runs, () =>
      withLocalFields(
        merged.tasks,
        merged.tasks.map((task) => ({ ...task })),
      ),
    )}`,
  `stored list ${(storedChars / 1e6).toFixed(1)} MB, snapshot ${(snapshot.text.length / 1e6).toFixed(1)} MB, ` +
    `uncompacted records ${(recordFile(device, 1, records).text.length / 1e6).toFixed(1)} MB`,
];
console.log(lines.join("\n"));
