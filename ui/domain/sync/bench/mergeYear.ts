/**
 * How long merging another device's year of records takes, for 20,000 tasks,
 * and how big its folder is against the stored list. Run with ./run.
 */
import { readFolder, recordFile, snapshotFile } from "../files";
import { mergeRecords } from "../merge";
import { compactOwn } from "../snapshot";
import { withLocalFields } from "../localFields";
import { yearOfRecords } from "./year";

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
