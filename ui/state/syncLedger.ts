import { decodeRecord, encodeRecord } from "../domain/sync/recordCodec";
import type { SyncRecord } from "../domain/sync/records";
import { decodeTaskArray } from "../domain/codec";
import type { TaskList } from "../domain/task";
import type { KeyValueStorage } from "../platform/storage";

/** This device's records not yet in the sync folder, kept beside the stored list. */
export const SYNC_PENDING_KEY = "vorla-sync-pending";

interface Stored {
  device: string;
  /** The device's whole list went in already: it joins the folder once. */
  joined: boolean;
  records: unknown[];
  /** The list when the device left the folder: what changed here since goes in on the way back. */
  base?: unknown;
}

/**
 * The device's own records waiting for the folder, in storage so that none
 * is lost while the folder is away or Vorla is closed before writing them.
 */
export class SyncLedger {
  pending: SyncRecord[] = [];
  joined = false;
  base: TaskList | null = null;

  constructor(
    private readonly storage: KeyValueStorage,
    readonly device: string,
  ) {
    const stored = this.read();
    if (stored?.device !== device) return;
    this.joined = stored.joined;
    this.base = stored.base === undefined ? null : decodeTaskArray(stored.base).tasks;
    this.pending = stored.records.map((value) => decodeRecord(value, device)).filter((record) => record !== null);
  }

  add(records: readonly SyncRecord[]): void {
    if (records.length === 0) return;
    this.pending = [...this.pending, ...records];
    this.save();
  }

  /** The first `count` pending records reached the folder. */
  written(count: number): void {
    this.pending = this.pending.slice(count);
    this.save();
  }

  markJoined(records: readonly SyncRecord[]): void {
    this.joined = true;
    this.base = null;
    this.pending = [...this.pending, ...records];
    this.save();
  }

  /**
   * Sync is off: the list as it is now is what the changes made here from now
   * on are told from when the device joins again. What waits stays, to go in
   * then; a device that left already keeps its first list.
   */
  static leave(storage: KeyValueStorage, device: string, list: TaskList): void {
    const ledger = new SyncLedger(storage, device);
    if (!ledger.joined) return;
    ledger.joined = false;
    ledger.base = list;
    ledger.save();
  }

  private read(): Stored | null {
    try {
      const text = this.storage.getItem(SYNC_PENDING_KEY);
      const value: unknown = text ? JSON.parse(text) : null;
      const stored = value as Partial<Stored> | null;
      if (typeof stored?.device !== "string" || !Array.isArray(stored.records)) return null;
      return { device: stored.device, joined: stored.joined === true, records: stored.records, base: stored.base };
    } catch {
      return null;
    }
  }

  private save(): void {
    const value: Stored = { device: this.device, joined: this.joined, records: this.pending.map(encodeRecord) };
    if (this.base) value.base = this.base;
    // A failed write shows as the list's own save failure; the records stay in memory meanwhile.
    try {
      this.storage.setItem(SYNC_PENDING_KEY, JSON.stringify(value));
    } catch {
      // Kept in memory until the next write.
    }
  }
}
