import type { FocusInterval, Task, TaskList } from "../task";
import { isAfter, stampKey, type Stamp } from "./hlc";
import type { RunningTimer } from "./merge";
import { keyBetween } from "./orderKeys";
import type { Recorder } from "./recorder";
import type { SyncRecord } from "./records";

/**
 * What this device knows of the merged list beyond the tasks themselves:
 * each task's order key, and whose timer runs with the start a stop names.
 */
export interface SyncView {
  readonly keys: ReadonlyMap<string, string>;
  readonly running: RunningTimer | null;
  /**
   * Every record the device knows, its own among them, read only when a
   * stretch removed here needs the record that made it.
   */
  readonly records: () => Iterable<SyncRecord>;
}

export const emptyView: SyncView = { keys: new Map(), running: null, records: () => [] };

/** Indexes of the longest run of ascending keys: those tasks keep their keys. */
function ascendingRun(keys: readonly (string | undefined)[]): Set<number> {
  const tails: number[] = [];
  const previous = new Map<number, number>();
  keys.forEach((key, i) => {
    if (key === undefined) return;
    let low = 0;
    let high = tails.length;
    while (low < high) {
      const mid = (low + high) >> 1;
      if (keys[tails[mid]!]! < key) low = mid + 1;
      else high = mid;
    }
    if (low > 0) previous.set(i, tails[low - 1]!);
    tails[low] = i;
  });
  const kept = new Set<number>();
  for (let i = tails.at(-1); i !== undefined; i = previous.get(i)) kept.add(i);
  return kept;
}

/** Keys for one date's pending (or completed) tasks in their shown order, changing as few as it can. */
function groupKeys(group: readonly Task[], known: ReadonlyMap<string, string>, out: Map<string, string>): void {
  const keys = group.map((task) => known.get(task.id));
  const kept = ascendingRun(keys);
  const nextKept: (string | null)[] = [];
  let next: string | null = null;
  for (let i = group.length - 1; i >= 0; i--) {
    nextKept[i] = next;
    if (kept.has(i)) next = keys[i]!;
  }
  let before: string | null = null;
  group.forEach((task, i) => {
    const key = kept.has(i) ? keys[i]! : keyBetween(before, nextKept[i]!);
    out.set(task.id, key);
    before = key;
  });
}

/**
 * Every task's order key after a change. Only the order within a date's
 * pending and within its completed tasks shows, so only that is kept.
 */
export function orderKeysOf(tasks: TaskList, known: ReadonlyMap<string, string>): Map<string, string> {
  const groups = new Map<string, Task[]>();
  for (const task of tasks) {
    const group = `${task.date}:${task.completed}`;
    const list = groups.get(group);
    if (list) list.push(task);
    else groups.set(group, [task]);
  }
  const out = new Map<string, string>();
  for (const group of groups.values()) groupKeys(group, known, out);
  return out;
}

const sameInterval = (a: FocusInterval, b: FocusInterval) => a.start === b.start && a.end === b.end;

interface TimerChange {
  stopped: boolean;
  started: boolean;
}

function timerChange(before: Task | undefined, after: Task): TimerChange {
  const same = before?.isRunning === true && after.isRunning && before.startedAt === after.startedAt;
  return { stopped: before?.isRunning === true && !same, started: after.isRunning && !same };
}

/**
 * The record of `device` that made a task's stretch: its stretch record of
 * the same bounds, else its timer start at the stretch's start; none already
 * taken back or in `used`. Null for a stretch another device made.
 */
export function stretchSource(
  records: Iterable<SyncRecord>,
  device: string,
  taskId: string,
  interval: FocusInterval,
  used: ReadonlySet<string> = new Set(),
): Stamp | null {
  const dropped = new Set(used);
  const candidates: SyncRecord[] = [];
  for (const record of records) {
    if (record.taskId !== taskId || record.stamp.device !== device) continue;
    if (record.kind === "drop") dropped.add(stampKey(record.of));
    else if (record.kind === "stretch" && sameInterval(record, interval)) candidates.push(record);
    else if (record.kind === "start" && record.at === interval.start) candidates.push(record);
  }
  // A stretch record of these very bounds names it better than a start at its beginning; then the latest.
  const rank = (record: SyncRecord) => (record.kind === "stretch" ? 1 : 0);
  let best: SyncRecord | null = null;
  for (const record of candidates) {
    if (dropped.has(stampKey(record.stamp))) continue;
    const ahead = best && (rank(best) - rank(record) || (isAfter(best.stamp, record.stamp) ? 1 : -1));
    if (!best || ahead! < 0) best = record;
  }
  return best?.stamp ?? null;
}

/**
 * Drops for the stretches of `before` that `after` no longer has (removed or
 * shortened here), where this device made them. Another device's stretch is
 * not this device's to change: the merge brings it back.
 */
function dropRecords(recorder: Recorder, nowMs: number, before: Task, after: Task, view: SyncView): SyncRecord[] {
  const left = [...after.focusIntervals];
  const used = new Set<string>();
  const records: SyncRecord[] = [];
  for (const interval of before.focusIntervals) {
    const kept = left.findIndex((other) => sameInterval(other, interval));
    if (kept >= 0) {
      left.splice(kept, 1);
      continue;
    }
    const source = stretchSource(view.records(), recorder.device, after.id, interval, used);
    if (!source) continue;
    used.add(stampKey(source));
    records.push(recorder.drop(nowMs, after.id, source));
  }
  return records;
}

/**
 * Where a stop of the running stretch puts its end. This device's own ends
 * where the change closed it (at its start when the change discarded it
 * whole, as an answer about time away can); another device's stretch is not
 * this device's to cut short, so it ends now, as a press of stop would end it.
 */
function stopMoment(after: Task, startedAt: number, running: RunningTimer, device: string, nowMs: number) {
  const closed = after.focusIntervals.find((i) => i.start === startedAt);
  if (running.device !== device) return { closed, at: nowMs };
  return { closed, at: closed?.end ?? startedAt };
}

/** The records of one task's change from `before` (none: added) to `after`. */
function taskRecords(
  recorder: Recorder,
  nowMs: number,
  before: Task | undefined,
  after: Task,
  key: string,
  view: SyncView,
): SyncRecord[] {
  const id = after.id;
  const records: SyncRecord[] = [];
  if (!before) {
    records.push(recorder.add(nowMs, id, after.name, after.date, key));
    if (after.completed) records.push(recorder.set(nowMs, id, "completed", true));
  } else {
    if (after.name !== before.name) records.push(recorder.set(nowMs, id, "name", after.name));
    if (after.date !== before.date) records.push(recorder.set(nowMs, id, "date", after.date));
    if (after.completed !== before.completed) records.push(recorder.set(nowMs, id, "completed", after.completed));
    if (key !== view.keys.get(id)) records.push(recorder.set(nowMs, id, "order", key));
  }
  const { stopped, started } = timerChange(before, after);
  const running = view.running?.taskId === id ? view.running : null;
  // The stretch a stop closes is the stop's own: the merge makes it from the start.
  let closed: FocusInterval | undefined;
  const startedAt = before?.startedAt;
  if (stopped && running && typeof startedAt === "number") {
    const stop = stopMoment(after, startedAt, running, recorder.device, nowMs);
    closed = stop.closed;
    records.push(recorder.stop(nowMs, id, running.start, stop.at));
  }
  if (before) records.push(...dropRecords(recorder, nowMs, before, after, view));
  const had = before?.focusIntervals ?? [];
  for (const interval of after.focusIntervals) {
    if (interval === closed || had.some((old) => sameInterval(old, interval))) continue;
    records.push(recorder.stretch(nowMs, id, interval.start, interval.end));
  }
  if (started && after.startedAt !== null) records.push(recorder.start(nowMs, id, after.startedAt));
  return records;
}

/**
 * The records that turn the list `before` into `after`, stamped by the
 * device's recorder: adds, deletes, field changes, new order keys, timer
 * starts and stops, and stretches of focus recorded here.
 */
export function changeRecords(
  recorder: Recorder,
  before: TaskList,
  after: TaskList,
  nowMs: number,
  view: SyncView,
): SyncRecord[] {
  const old = new Map(before.map((task) => [task.id, task]));
  const keys = orderKeysOf(after, view.keys);
  const stays = new Set(after.map((task) => task.id));
  const records: SyncRecord[] = [];
  for (const task of before) if (!stays.has(task.id)) records.push(recorder.delete(nowMs, task.id));
  for (const task of after) {
    const was = old.get(task.id);
    if (was !== task) records.push(...taskRecords(recorder, nowMs, was, task, keys.get(task.id)!, view));
    else if (keys.get(task.id) !== view.keys.get(task.id))
      records.push(recorder.set(nowMs, task.id, "order", keys.get(task.id)!));
  }
  return records;
}

/** The view once this device's own records are in it. */
export function viewAfter(view: SyncView, records: readonly SyncRecord[]): SyncView {
  const keys = new Map(view.keys);
  let running = view.running;
  for (const record of records) {
    if (record.kind === "add") keys.set(record.taskId, record.order);
    else if (record.kind === "set" && record.field === "order") keys.set(record.taskId, record.value);
    else if (record.kind === "delete") keys.delete(record.taskId);
    else if (record.kind === "start") {
      running = { taskId: record.taskId, device: record.stamp.device, startedAt: record.at, start: record.stamp };
    } else if (record.kind === "stop" && running && stampKey(record.start) === stampKey(running.start)) running = null;
  }
  return { ...view, keys, running };
}
