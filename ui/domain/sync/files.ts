import { checksum } from "./checksum";
import { decodeRecord, encodeRecord } from "./recordCodec";
import type { SyncRecord } from "./records";

/**
 * The sync folder's files. Inside the user's chosen folder, `Vorla/` holds one
 * folder per device, named by the device's random id and written only by it:
 *
 *   <id>/device.json              the device's name
 *   <id>/records-00000042.json    records made since the previous file
 *   <id>/snapshot-00000042.json   all the device's records up to file 42, compacted
 *
 * Files are written whole under a new name and never changed; a device
 * deletes its own files once a snapshot covers them. Each file is
 * {"sum":"<checksum of body>","body":{...}}, so a reader can tell a file a
 * sync tool is still copying from a complete one. Paths here are relative
 * to `Vorla/`. Nothing here looks at modification times.
 */
export const SYNC_FOLDER_NAME = "Vorla";
const FORMAT = 1;
const DEVICE_FILE = "device.json";
export const NUMBERED_FILE = /^(records|snapshot)-(\d{8})\.json$/;
const DEVICE_ID = /^[A-Za-z0-9_-]{1,64}$/;

export interface SyncFile {
  readonly path: string;
  readonly text: string;
}

type Kind = "records" | "snapshot" | "device";

const sequenceName = (kind: "records" | "snapshot", seq: number) => `${kind}-${String(seq).padStart(8, "0")}.json`;

function envelope(device: string, path: string, body: Record<string, unknown>): SyncFile {
  const bodyText = JSON.stringify({ format: FORMAT, device, ...body });
  return { path: `${device}/${path}`, text: `{"sum":"${checksum(bodyText)}","body":${bodyText}}` };
}

export function recordFile(device: string, seq: number, records: readonly SyncRecord[]): SyncFile {
  return envelope(device, sequenceName("records", seq), { kind: "records", seq, records: records.map(encodeRecord) });
}

export function snapshotFile(device: string, seq: number, records: readonly SyncRecord[]): SyncFile {
  return envelope(device, sequenceName("snapshot", seq), { kind: "snapshot", seq, records: records.map(encodeRecord) });
}

export function deviceFile(device: string, name: string): SyncFile {
  return envelope(device, DEVICE_FILE, { kind: "device", name });
}

/** Temporary and conflict files of sync tools, and hidden or backup names: never ours to read. */
export function isSyncLeftover(name: string): boolean {
  return (
    name.startsWith(".") ||
    name.startsWith("~") ||
    name.endsWith(".tmp") ||
    name.endsWith(".part") ||
    name.includes(".sync-conflict-") ||
    name.includes(" (conflicted copy")
  );
}

interface FileName {
  device: string;
  kind: Kind;
  seq: number;
}

/** What a path names, or why it is not one of ours. */
function parsePath(path: string): FileName | "leftover" | "foreign" {
  const parts = path.split("/");
  if (parts.some(isSyncLeftover)) return "leftover";
  const [device, name] = parts;
  if (parts.length !== 2 || !DEVICE_ID.test(device!)) return "foreign";
  if (name === DEVICE_FILE) return { device: device!, kind: "device", seq: 0 };
  const numbered = NUMBERED_FILE.exec(name!);
  if (!numbered) return "foreign";
  return { device: device!, kind: numbered[1] as Kind, seq: Number(numbered[2]) };
}

type Body = Record<string, unknown>;

/** The body of a complete file as its name says it should be, or why not. */
function openFile(text: string, name: FileName): Body | "incomplete" | "newer" {
  const head = '{"sum":"';
  const bodyStart = head.length + 16 + '","body":'.length;
  const trimmed = text.trimEnd();
  if (!trimmed.startsWith(head) || !trimmed.endsWith("}")) return "incomplete";
  const bodyText = trimmed.slice(bodyStart, -1);
  if (trimmed.slice(head.length, head.length + 16) !== checksum(bodyText)) return "incomplete";
  let body: unknown;
  try {
    body = JSON.parse(bodyText);
  } catch {
    return "incomplete";
  }
  if (typeof body !== "object" || body === null) return "incomplete";
  const { format, device, kind, seq } = body as Body;
  if (typeof format === "number" && format > FORMAT) return "newer";
  if (format !== FORMAT || device !== name.device || kind !== name.kind) return "incomplete";
  if (kind !== "device" && seq !== name.seq) return "incomplete";
  return body as Body;
}

export type SkipReason = "leftover" | "foreign" | "incomplete" | "newer";

export interface DeviceFolder {
  readonly id: string;
  readonly name: string | null;
  /** The snapshot used (0: none) and the highest file number read. */
  readonly snapshot: number;
  readonly lastSeq: number;
}

export interface FolderContents {
  readonly devices: readonly DeviceFolder[];
  readonly records: readonly SyncRecord[];
  readonly skipped: readonly { path: string; reason: SkipReason }[];
}

interface Opened {
  name: FileName;
  body: Body;
}

function decodeRecords(body: Body, device: string): SyncRecord[] {
  const records = Array.isArray(body.records) ? body.records : [];
  return records.map((value) => decodeRecord(value, device)).filter((record) => record !== null);
}

function readDevice(id: string, files: Opened[]): { folder: DeviceFolder; records: SyncRecord[] } {
  const named = files.find((file) => file.name.kind === "device");
  const snapshots = files.filter((file) => file.name.kind === "snapshot");
  const newest = snapshots.reduce<Opened | null>(
    (best, file) => (best && best.name.seq > file.name.seq ? best : file),
    null,
  );
  const from = newest?.name.seq ?? 0;
  const later = files.filter((file) => file.name.kind === "records" && file.name.seq > from);
  const records = [newest, ...later].flatMap((file) => (file ? decodeRecords(file.body, id) : []));
  const lastSeq = Math.max(from, ...later.map((file) => file.name.seq));
  const name = typeof named?.body.name === "string" ? named.body.name : null;
  return { folder: { id, name, snapshot: from, lastSeq }, records };
}

/**
 * Reads a listing of the folder with the files' texts: for every device its
 * name, its newest complete snapshot and the complete record files after it.
 * Sync tools' leftovers, files still being copied and files of a newer
 * format are skipped and said so.
 */
export function readFolder(files: Iterable<readonly [string, string]>): FolderContents {
  const skipped: { path: string; reason: SkipReason }[] = [];
  const byDevice = new Map<string, Opened[]>();
  for (const [path, text] of files) {
    const name = parsePath(path);
    const body = typeof name === "string" ? name : openFile(text, name);
    if (typeof body === "string") {
      skipped.push({ path, reason: body });
      continue;
    }
    const opened = { name: name as FileName, body };
    const list = byDevice.get(opened.name.device);
    if (list) list.push(opened);
    else byDevice.set(opened.name.device, [opened]);
  }
  const read = [...byDevice].sort(([a], [b]) => (a < b ? -1 : 1)).map(([id, opened]) => readDevice(id, opened));
  return { devices: read.map((r) => r.folder), records: read.flatMap((r) => r.records), skipped };
}

/** Which paths of a listing are worth reading: ours, and not leftovers. */
export function readablePaths(listing: Iterable<string>): string[] {
  return [...listing].filter((path) => typeof parsePath(path) !== "string");
}

/**
 * The device's own files a snapshot numbered `seq` makes obsolete: its older
 * snapshots and the record files it covers. Deleted only once the snapshot
 * is written.
 */
export function coveredOwnFiles(listing: Iterable<string>, device: string, seq: number): string[] {
  return [...listing].filter((path) => {
    const name = parsePath(path);
    return (
      typeof name !== "string" &&
      name.device === device &&
      name.kind !== "device" &&
      name.seq <= seq &&
      path !== `${device}/${sequenceName("snapshot", seq)}`
    );
  });
}

/** The number for the device's next file. */
export function nextSeq(listing: Iterable<string>, device: string): number {
  let last = 0;
  for (const path of listing) {
    const name = parsePath(path);
    if (typeof name !== "string" && name.device === device) last = Math.max(last, name.seq);
  }
  return last + 1;
}
