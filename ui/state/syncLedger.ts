import { decodeRecord, encodeRecord } from "../domain/sync/recordCodec";
import type { SyncRecord } from "../domain/sync/records";
import type { KeyValueStorage } from "../platform/storage";

/** This device's records not yet in the sync folder, kept beside the stored list. */
export const SYNC_PENDING_KEY = "vorla-sync-pending";

interface Stored {
  device: string;
  /** The device's whole list went in already: it joins the folder once. */
  joined: boolean;
  records: unknown[];
}

/**
 * The device's own records waiting for the folder, in storage so that none
 * is lost while the folder is away or Vorla is closed before writing them.
 */
export class SyncLedger {
  pending: SyncRecord[] = [];
  joined = false;

  constructor(
    private readonly storage: KeyValueStorage,
    readonly device: string,
  ) {
    const stored = this.read();
    if (stored?.device !== device) return;
    this.joined = stored.joined;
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
    this.pending = [...this.pending, ...records];
    this.save();
  }

  /** Sync was turned off: what waits is dropped with the device's place in the folder. */
  static clear(storage: KeyValueStorage): void {
    try {
      storage.setItem(SYNC_PENDING_KEY, "");
    } catch {
      // Nothing kept is nothing lost.
    }
  }

  private read(): Stored | null {
    try {
      const text = this.storage.getItem(SYNC_PENDING_KEY);
      const value: unknown = text ? JSON.parse(text) : null;
      const stored = value as Partial<Stored> | null;
      if (typeof stored?.device !== "string" || !Array.isArray(stored.records)) return null;
      return { device: stored.device, joined: stored.joined === true, records: stored.records };
    } catch {
      return null;
    }
  }

  private save(): void {
    const value: Stored = { device: this.device, joined: this.joined, records: this.pending.map(encodeRecord) };
    // A failed write shows as the list's own save failure; the records stay in memory meanwhile.
    try {
      this.storage.setItem(SYNC_PENDING_KEY, JSON.stringify(value));
    } catch {
      // Kept in memory until the next write.
    }
  }
}
