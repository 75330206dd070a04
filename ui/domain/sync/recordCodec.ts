import type { Stamp } from "./hlc";
import type { SyncRecord, TaskField } from "./records";

/**
 * Records as a device's files hold them. A file holds only its own device's
 * records, so a stamp is written as [wall, counter] and the device comes from
 * the folder; a stop names another device's start in full.
 */
type Loose = Record<string, unknown>;

const isObject = (value: unknown): value is Loose => typeof value === "object" && value !== null;
const isWhole = (value: unknown): value is number => Number.isSafeInteger(value) && (value as number) >= 0;
const isMoment = (value: unknown): value is number => typeof value === "number" && Math.abs(value) <= 8.64e15;
const isText = (value: unknown): value is string => typeof value === "string";

const FIELD_CHECKS: Record<TaskField, (value: unknown) => boolean> = {
  name: isText,
  date: isText,
  order: isText,
  completed: (value) => typeof value === "boolean",
};

export function encodeRecord(record: SyncRecord): Loose {
  const { kind, stamp, taskId, ...rest } = record;
  const encoded: Loose = { kind, t: [stamp.wall, stamp.counter], task: taskId, ...rest };
  if (record.kind === "stop") encoded.start = [record.start.wall, record.start.counter, record.start.device];
  // Only the file's own device's stretches can be dropped: the device is the folder's.
  if (record.kind === "drop") encoded.of = [record.of.wall, record.of.counter];
  // Most timer records happen at their stamp's moment: say so by leaving `at` out.
  if ("at" in record && record.at === stamp.wall) delete encoded.at;
  return encoded;
}

function decodeStamp(value: unknown, device: string | null): Stamp | null {
  if (!Array.isArray(value)) return null;
  const [wall, counter, named] = value as unknown[];
  const owner = device ?? named;
  if (!isMoment(wall) || !isWhole(counter) || !isText(owner) || value.length !== (device ? 2 : 3)) return null;
  return { wall, counter, device: owner };
}

function decodeBody(value: Loose, stamp: Stamp, taskId: string): SyncRecord | null {
  const { kind } = value;
  const base = { stamp, taskId };
  if (kind === "add") {
    const { name, date, order } = value;
    return isText(name) && isText(date) && isText(order) ? { kind, ...base, name, date, order } : null;
  }
  if (kind === "set") {
    const field = value.field as TaskField;
    const check = Object.hasOwn(FIELD_CHECKS, field) ? FIELD_CHECKS[field] : null;
    return check?.(value.value) ? ({ kind, ...base, field, value: value.value } as SyncRecord) : null;
  }
  if (kind === "delete") return { kind, ...base };
  if (kind === "drop") {
    const of = decodeStamp(value.of, stamp.device);
    return of && { kind, ...base, of };
  }
  const at = value.at ?? stamp.wall;
  if (kind === "start") {
    const { until } = value;
    if (!isMoment(at) || (until !== undefined && !isMoment(until))) return null;
    return until === undefined ? { kind, ...base, at } : { kind, ...base, at, until };
  }
  if (kind === "stop") {
    const start = decodeStamp(value.start, null);
    return start && isMoment(at) ? { kind, ...base, start, at } : null;
  }
  if (kind === "stretch") {
    const { start, end } = value;
    return isMoment(start) && isMoment(end) && end >= start ? { kind, ...base, start, end } : null;
  }
  return null;
}

/** A record of `device` read from its file, or null when it is not one this version knows. */
export function decodeRecord(value: unknown, device: string): SyncRecord | null {
  if (!isObject(value) || !isText(value.task)) return null;
  const stamp = decodeStamp(value.t, device);
  return stamp && decodeBody(value, stamp, value.task);
}
