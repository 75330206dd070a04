/**
 * Sync merge: how the records of every device add up to one task list.
 *
 * Each device writes only its own folder, and every change it makes is a
 * record (records.ts) stamped by a hybrid logical clock (hlc.ts). Merging is
 * a pure function of the SET of records: the same records, in any order and
 * with repeats, give the same list on every device. The rules:
 *
 * - Fields: per task and per field (name, completed, date, order) the record
 *   with the latest stamp wins. An add sets name, date and order, and
 *   completed to false, at its own stamp. Tasks are never merged by name:
 *   two devices' tasks with the same name both stay.
 * - Deletes: the latest delete of a task hides it together with every record
 *   of it stamped before the delete. Field changes and timer starts stamped
 *   after it do not bring it back (the device that made them had not heard
 *   of the delete); only an add stamped after it does, and then only records
 *   after the delete count. Markers are kept 60 days (snapshot.ts).
 * - Order: tasks sort by their order key (orderKeys.ts); equal keys by the
 *   stamp that set them, then by id.
 * - Timers, one at a time across devices: starts of live tasks are taken in
 *   stamp order. A stretch ends at the earliest of its stops (any device's)
 *   and the next start's wall time: so when B starts while A's timer runs,
 *   A's stretch ends at B's start. Only the latest start can still run, unless
 *   its task is checked off (it ends when checked) or deleted. `running` names
 *   the device whose timer it is, so others can show "running on <name>";
 *   a stop from any device stops it everywhere.
 * - Focus time: every stretch belongs to the device whose start (or stretch
 *   record) made it and is never merged or split; only that device can take
 *   it back (a drop, when its user discards or shortens it there). A task's
 *   intervals and its total are computed from its stretches,
 *   the total in whole seconds per stretch as a local stop counts them.
 *   Stretches shorter than a millisecond (clocks set back) count nothing.
 * - Files (files.ts): one folder per device, written only by it, files never
 *   changed in place; sync tools' temporary and conflict files are ignored,
 *   a file failing its checksum is skipped until it is complete, and nothing
 *   depends on modification times.
 *
 * Wiring it up: stamp each user action with the device's Recorder (recorder.ts)
 * and append its records to a new numbered file in the device's folder
 * (files.ts: written whole under a temporary name, then renamed). On a change
 * in the folder, readFolder the readable paths and mergeRecords everything
 * together with the device's own records not yet written; let the Recorder
 * `see` the result's `latest` before stamping the next change. When a device
 * hears that another device's start took over its running stretch, it writes
 * a stop for its own start at that start's moment, so its stretch stays
 * closed there even if the other task is deleted later. When
 * its record files grow large or many (shouldCompact), it writes compactOwn
 * of its own records as a snapshot numbered like its last record file and
 * then deletes coveredOwnFiles. A device joining with a list of its own adds
 * recordsOfList (snapshot.ts). Merging a year of 20,000 tasks takes about a
 * second of CPU on a busy machine (bench/run): run it off the frame that draws.
 */
import type { FocusInterval, Task, TaskList } from "../task";
import { compareStamps, isAfter, stampKey, type Stamp } from "./hlc";
import type { AddRecord, FieldValues, SetRecord, StartRecord, StretchRecord, SyncRecord } from "./records";

/** Whose timer runs, as the merged records tell it. */
export interface RunningTimer {
  readonly taskId: string;
  readonly device: string;
  readonly startedAt: number;
  /** The start's stamp, which a stop names. */
  readonly start: Stamp;
}

export interface MergedList {
  readonly tasks: TaskList;
  readonly running: RunningTimer | null;
  /** The latest stamp among the records: the device's clock takes it in before stamping. */
  readonly latest: Stamp | null;
  /** Each live task's order key, which a reorder here places new keys between. */
  readonly orderKeys: ReadonlyMap<string, string>;
}

interface TaskRecords {
  deleted: Stamp | null;
  added: Stamp | null;
  fields: SyncRecord[];
  stretches: StretchRecord[];
}

type Winner<F extends keyof FieldValues> = { value: FieldValues[F]; stamp: Stamp };
type Fields = { [F in keyof FieldValues]: Winner<F> };

function uniqueRecords(records: Iterable<SyncRecord>): SyncRecord[] {
  const byStamp = new Map<string, SyncRecord>();
  for (const record of records) byStamp.set(stampKey(record.stamp), record);
  return [...byStamp.values()];
}

function later(current: Stamp | null, stamp: Stamp): Stamp {
  return current === null || isAfter(stamp, current) ? stamp : current;
}

function groupByTask(records: readonly SyncRecord[]): Map<string, TaskRecords> {
  const tasks = new Map<string, TaskRecords>();
  for (const record of records) {
    let entry = tasks.get(record.taskId);
    if (!entry) tasks.set(record.taskId, (entry = { deleted: null, added: null, fields: [], stretches: [] }));
    if (record.kind === "delete") entry.deleted = later(entry.deleted, record.stamp);
    else if (record.kind === "add") {
      entry.added = later(entry.added, record.stamp);
      entry.fields.push(record);
    } else if (record.kind === "set") entry.fields.push(record);
    else if (record.kind === "stretch") entry.stretches.push(record);
  }
  return tasks;
}

const counts = (entry: TaskRecords, stamp: Stamp): boolean => entry.deleted === null || isAfter(stamp, entry.deleted);

function take<F extends keyof FieldValues>(fields: Partial<Fields>, field: F, value: FieldValues[F], stamp: Stamp) {
  const current = fields[field];
  if (!current || isAfter(stamp, current.stamp)) (fields as Record<F, Winner<F>>)[field] = { value, stamp };
}

function applyField(fields: Partial<Fields>, record: AddRecord | SetRecord): void {
  if (record.kind === "add") {
    take(fields, "name", record.name, record.stamp);
    take(fields, "date", record.date, record.stamp);
    take(fields, "order", record.order, record.stamp);
    take(fields, "completed", false, record.stamp);
  } else {
    take(fields, record.field, record.value, record.stamp);
  }
}

/** The winning fields of a live task, or null when it is deleted or was never added. */
function winningFields(entry: TaskRecords): Fields | null {
  if (entry.added === null || !counts(entry, entry.added)) return null;
  const fields: Partial<Fields> = {};
  for (const record of entry.fields) {
    if (counts(entry, record.stamp)) applyField(fields, record as AddRecord | SetRecord);
  }
  // The add after the delete set every field.
  return fields as Fields;
}

type LiveTasks = Map<string, { entry: TaskRecords; fields: Fields }>;

function countsFor(live: LiveTasks, record: SyncRecord): boolean {
  const task = live.get(record.taskId);
  return task !== undefined && counts(task.entry, record.stamp);
}

interface Timeline {
  intervals: Map<string, FocusInterval[]>;
  running: RunningTimer | null;
}

/** The earliest moment each stretch was stopped, by any device, keyed by its start's stamp. */
function stopMoments(records: readonly SyncRecord[]): Map<string, number> {
  const stops = new Map<string, number>();
  for (const record of records) {
    if (record.kind !== "stop") continue;
    const key = stampKey(record.start);
    stops.set(key, Math.min(record.at, stops.get(key) ?? Infinity));
  }
  return stops;
}

/** The records their own device took back, by stamp; a drop naming another device's record counts nothing. */
function droppedSources(records: readonly SyncRecord[]): Set<string> {
  const dropped = new Set<string>();
  for (const record of records) {
    if (record.kind === "drop" && record.of.device === record.stamp.device) dropped.add(stampKey(record.of));
  }
  return dropped;
}

function addInterval(intervals: Map<string, FocusInterval[]>, taskId: string, start: number, end: number): void {
  if (end <= start) return;
  const list = intervals.get(taskId);
  if (list) list.push({ start, end });
  else intervals.set(taskId, [{ start, end }]);
}

/** Stretches from starts and stops, handing the one timer from device to device. */
function timeline(records: readonly SyncRecord[], live: LiveTasks): Timeline {
  // Starts of deleted tasks hand nothing over: their device's compaction drops them.
  const starts = records
    .filter((r): r is StartRecord => r.kind === "start" && countsFor(live, r))
    .sort((a, b) => compareStamps(a.stamp, b.stamp));
  const stops = stopMoments(records);
  const dropped = droppedSources(records);
  const intervals = new Map<string, FocusInterval[]>();
  let running: RunningTimer | null = null;
  starts.forEach((start, i) => {
    const task = live.get(start.taskId)!;
    const next = starts[i + 1];
    const key = stampKey(start.stamp);
    // A dropped start still ended the stretch before it; it counts nothing of its own.
    if (dropped.has(key)) return;
    let end = Math.min(stops.get(key) ?? Infinity, start.until ?? Infinity, next?.at ?? Infinity);
    if (end === Infinity && task.fields.completed.value) end = task.fields.completed.stamp.wall;
    if (end === Infinity)
      running = { taskId: start.taskId, device: start.stamp.device, startedAt: start.at, start: start.stamp };
    else addInterval(intervals, start.taskId, start.at, end);
  });
  for (const { entry } of live.values()) {
    for (const { stamp, taskId, start, end } of entry.stretches) {
      if (counts(entry, stamp) && !dropped.has(stampKey(stamp))) addInterval(intervals, taskId, start, end);
    }
  }
  return { intervals, running };
}

function byOrder(a: [string, Fields], b: [string, Fields]): number {
  const [idA, fa] = a;
  const [idB, fb] = b;
  if (fa.order.value !== fb.order.value) return fa.order.value < fb.order.value ? -1 : 1;
  return compareStamps(fa.order.stamp, fb.order.stamp) || (idA < idB ? -1 : idA > idB ? 1 : 0);
}

const byStartThenEnd = (a: FocusInterval, b: FocusInterval): number => a.start - b.start || a.end - b.end;

function toTask(id: string, fields: Fields, intervals: FocusInterval[], running: RunningTimer | null): Task {
  intervals.sort(byStartThenEnd);
  const isRunning = running?.taskId === id;
  return {
    id,
    name: fields.name.value,
    date: fields.date.value,
    completed: fields.completed.value,
    totalFocusTime: intervals.reduce((sum, { start, end }) => sum + Math.floor((end - start) / 1000), 0),
    isRunning,
    startedAt: isRunning ? running.startedAt : null,
    focusIntervals: intervals,
  };
}

function latestOf(records: readonly SyncRecord[]): Stamp | null {
  let latest: Stamp | null = null;
  for (const record of records) latest = later(latest, record.stamp);
  return latest;
}

/** The task list the records add up to; the same for the same set of records in any order. */
export function mergeRecords(input: Iterable<SyncRecord>): MergedList {
  const records = uniqueRecords(input);
  const live: LiveTasks = new Map();
  for (const [id, entry] of groupByTask(records)) {
    const fields = winningFields(entry);
    if (fields) live.set(id, { entry, fields });
  }
  const { intervals, running } = timeline(records, live);
  const ordered = [...live].map(([id, { fields }]): [string, Fields] => [id, fields]).sort(byOrder);
  const tasks = ordered.map(([id, fields]) => toTask(id, fields, intervals.get(id) ?? [], running));
  const orderKeys = new Map(ordered.map(([id, fields]) => [id, fields.order.value]));
  return { tasks, running, latest: latestOf(records), orderKeys };
}
