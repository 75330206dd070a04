import type { TaskList } from "../task";
import { isAfter, stampKey, type Stamp } from "./hlc";
import { spreadKeys } from "./orderKeys";
import type { Recorder } from "./recorder";
import { DAY_MS, DELETE_MARKER_DAYS, type SyncRecord } from "./records";

/**
 * The records that stand for a list kept before sync was turned on: the
 * first device writes them as its first snapshot, a joining device adds them
 * to what the folder holds. Its focus stretches become stretches it owns.
 */
export function recordsOfList(recorder: Recorder, tasks: TaskList, nowMs: number): SyncRecord[] {
  const keys = spreadKeys(tasks.length);
  return tasks.flatMap((task, i): SyncRecord[] => [
    recorder.add(nowMs, task.id, task.name, task.date, keys[i]!),
    ...(task.completed ? [recorder.set(nowMs, task.id, "completed", true)] : []),
    ...task.focusIntervals.map(({ start, end }) => recorder.stretch(nowMs, task.id, start, end)),
    ...(task.isRunning && task.startedAt !== null ? [recorder.start(nowMs, task.id, task.startedAt)] : []),
  ]);
}

/** The latest delete of each task, from every device's records. */
function latestDeletes(all: Iterable<SyncRecord>): Map<string, Stamp> {
  const deletes = new Map<string, Stamp>();
  for (const record of all) {
    if (record.kind !== "delete") continue;
    const current = deletes.get(record.taskId);
    if (!current || isAfter(record.stamp, current)) deletes.set(record.taskId, record.stamp);
  }
  return deletes;
}

/** Which of a device's records a later one of its own makes pointless: same task and same field. */
function supersedeKey(record: SyncRecord): string | null {
  if (record.kind === "add" || record.kind === "delete") return `${record.kind}:${record.taskId}`;
  if (record.kind === "set") return `set:${record.field}:${record.taskId}`;
  return null;
}

/**
 * The device's own starts with its own stops folded in (`until`), which
 * merges the same as the separate stop and takes half the room.
 */
// The device's latest record stays as it is: its clock resumes from it.
const latestOwn = (own: readonly SyncRecord[]) =>
  own.reduce<SyncRecord | null>((a, b) => (a && isAfter(a.stamp, b.stamp) ? a : b), null);

function foldOwnStops(own: readonly SyncRecord[]): SyncRecord[] {
  const device = own[0]?.stamp.device;
  const last = latestOwn(own);
  const folds = (record: SyncRecord) => record.kind === "stop" && record.start.device === device && record !== last;
  const until = new Map<string, number>();
  for (const record of own) {
    if (record.kind !== "stop" || !folds(record)) continue;
    const key = stampKey(record.start);
    until.set(key, Math.min(record.at, until.get(key) ?? Infinity));
  }
  return own.flatMap((record): SyncRecord[] => {
    if (folds(record)) return [];
    const stop = record.kind === "start" ? until.get(stampKey(record.stamp)) : undefined;
    if (record.kind !== "start" || stop === undefined) return [record];
    return [{ ...record, until: Math.min(stop, record.until ?? Infinity) }];
  });
}

/**
 * The device's own drops folded into what they drop: a dropped stretch
 * record goes, a dropped start ends where it began (it still hands the
 * timer over at its moment), and the drop goes with them.
 */
function foldOwnDrops(own: readonly SyncRecord[]): SyncRecord[] {
  const last = latestOwn(own);
  const dropped = new Set<string>();
  for (const record of own) if (record.kind === "drop" && record !== last) dropped.add(stampKey(record.of));
  return own.flatMap((record): SyncRecord[] => {
    if (record.kind === "drop") return record === last ? [record] : [];
    if (!dropped.has(stampKey(record.stamp))) return [record];
    return record.kind === "start" ? [{ ...record, until: record.at }] : [];
  });
}

/**
 * A device's own records cut down to those that can still change the merged
 * list: for each task and field only its latest, nothing of a task stamped
 * before the task's latest delete (any device's), and delete markers only
 * until they are DELETE_MARKER_DAYS old. Timer starts, stops and stretches
 * all stay (its own stops and drops folded in): focus time is never lost. `all` is every record the
 * device knows, its own included.
 */
export function compactOwn(own: readonly SyncRecord[], all: Iterable<SyncRecord>, nowMs: number): SyncRecord[] {
  const deletes = latestDeletes(all);
  const latest = new Map<string, SyncRecord>();
  const kept: SyncRecord[] = [];
  for (const record of foldOwnDrops(foldOwnStops(own))) {
    const deleted = deletes.get(record.taskId);
    if (record.kind === "delete") {
      if (nowMs - record.stamp.wall >= DELETE_MARKER_DAYS * DAY_MS) continue;
    } else if (deleted && isAfter(deleted, record.stamp)) continue;
    const key = supersedeKey(record);
    if (key === null) kept.push(record);
    else {
      const current = latest.get(key);
      if (!current || isAfter(record.stamp, current.stamp)) latest.set(key, record);
    }
  }
  const unique = new Map([...kept, ...latest.values()].map((record) => [stampKey(record.stamp), record]));
  return [...unique.values()].sort((a, b) => a.stamp.wall - b.stamp.wall || a.stamp.counter - b.stamp.counter);
}

/** Record files a device keeps after its snapshot at most: every file is one more for the sync tool to track. */
export const MOST_RECORD_FILES = 1000;

/**
 * Whether a device should fold its record files into a new snapshot: once
 * they reach half the snapshot's size, so its folder stays within about
 * twice the size of what it holds (a snapshot is larger than the stored list
 * by its stamps), or once they are many files. Small folders of few files
 * are left alone.
 */
export function shouldCompact(snapshotChars: number, laterRecordChars: number, laterFiles: number): boolean {
  return laterRecordChars > Math.max(snapshotChars / 2, 64 * 1024) || laterFiles > MOST_RECORD_FILES;
}
