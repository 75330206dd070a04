/**
 * How big one device's sync folder is after a year, against the stored task
 * list it stands for. The year's records are written as the app writes them,
 * one file per change (a user's changes come apart), and compacted when the
 * app would: record files outgrowing the snapshot are folded into a new one
 * and the files it covers deleted. Run with ./run.
 */
import { Buffer } from "node:buffer";
import { coveredOwnFiles, deviceFile, readFolder, recordFile, snapshotFile } from "../files";
import { mergeRecords } from "../merge";
import type { SyncRecord } from "../records";
import { compactOwn, shouldCompact } from "../snapshot";
import { yearOfRecords } from "./year";

const bytes = (text: string) => Buffer.byteLength(text, "utf8");
const megabytes = (size: number) => `${(size / 1e6).toFixed(2)} MB`;
const storedListBytes = (records: readonly SyncRecord[]) => bytes(JSON.stringify(mergeRecords(records).tasks));

class Folder {
  readonly files = new Map<string, string>();
  /** The newest snapshot's size, the record files' after it, and the last file's number. */
  snapshotChars = 0;
  laterChars = 0;
  laterFiles = 0;
  seq = 0;
  compactions = 0;

  constructor(readonly device: string) {
    this.put(deviceFile(device, "Laptop"));
  }

  get size(): number {
    let total = 0;
    for (const text of this.files.values()) total += bytes(text);
    return total;
  }

  /** What the files take on a disk of 4 KiB blocks, where every small file takes a whole block. */
  get blocks(): number {
    let total = 0;
    for (const text of this.files.values()) total += Math.ceil(bytes(text) / 4096) * 4096;
    return total;
  }

  /** One change written as the app writes pending records: its first file is a snapshot. */
  write(records: readonly SyncRecord[]): void {
    const first = this.seq === 0;
    this.seq += 1;
    const file = (first ? snapshotFile : recordFile)(this.device, this.seq, records);
    this.put(file);
    if (first) this.snapshotChars = file.text.length;
    else {
      this.laterChars += file.text.length;
      this.laterFiles += 1;
    }
  }

  shouldCompact(): boolean {
    return shouldCompact(this.snapshotChars, this.laterChars, this.laterFiles);
  }

  compact(nowMs: number): void {
    const own = readFolder(this.files).records;
    const snapshot = snapshotFile(this.device, this.seq, compactOwn(own, own, nowMs));
    this.put(snapshot);
    for (const path of coveredOwnFiles(this.files.keys(), this.device, this.seq)) this.files.delete(path);
    this.snapshotChars = snapshot.text.length;
    this.laterChars = 0;
    this.laterFiles = 0;
    this.compactions += 1;
  }

  private put(file: { path: string; text: string }): void {
    this.files.set(file.path, file.text);
  }
}

const records = yearOfRecords();
const folder = new Folder(records[0]!.stamp.device);
// The largest the folder grows against the list, just before a compaction.
let peak = { ratio: 0, folder: 0, list: 0, day: 0 };
const firstWall = records[0]!.stamp.wall;
records.forEach((record, i) => {
  folder.write([record]);
  if (!folder.shouldCompact()) return;
  // A folder still under the size below which the app never compacts would only show that floor.
  if (folder.snapshotChars > 64 * 1024) {
    const list = storedListBytes(records.slice(0, i + 1));
    const size = folder.size;
    const day = Math.floor((record.stamp.wall - firstWall) / 86_400_000);
    if (size / list > peak.ratio) peak = { ratio: size / list, folder: size, list, day };
  }
  folder.compact(record.stamp.wall);
});

const list = storedListBytes(records);
const size = folder.size;
console.log(
  [
    `a year: ${records.length} records, ${mergeRecords(records).tasks.length} tasks kept, ${folder.compactions} compactions`,
    `stored list ${megabytes(list)}; the device's folder ${megabytes(size)} in ${folder.files.size} files, ` +
      `${(size / list).toFixed(2)} times the list (its snapshot ${megabytes(folder.snapshotChars)}, ` +
      `${(folder.snapshotChars / list).toFixed(2)} times); on 4 KiB blocks ${megabytes(folder.blocks)}`,
    `largest just before a compaction: ${megabytes(peak.folder)} against ${megabytes(peak.list)}, ` +
      `${peak.ratio.toFixed(2)} times (day ${peak.day})`,
  ].join("\n"),
);
