import type { KeyValueStorage } from "../platform/storage";

function quotaExceeded(): DOMException {
  return new DOMException("The quota has been exceeded.", "QuotaExceededError");
}

/**
 * In-memory storage for tests. Writes can be made to fail like a full
 * localStorage: always (failWrites) or past a quota counted as the web engine
 * does, in characters of keys plus values.
 */
export class MemoryStorage implements KeyValueStorage {
  readonly values = new Map<string, string>();
  /** Every successful write, in order. */
  readonly writes: Array<{ key: string; value: string }> = [];
  failWrites = false;
  failReads = false;
  quota = Infinity;

  constructor(initial: Record<string, string> = {}) {
    for (const [key, value] of Object.entries(initial)) this.values.set(key, value);
  }

  getItem(key: string): string | null {
    if (this.failReads) throw new DOMException("Storage is unavailable.", "SecurityError");
    return this.values.get(key) ?? null;
  }

  setItem(key: string, value: string): void {
    if (this.failWrites || this.usedWithout(key) + key.length + value.length > this.quota) {
      throw quotaExceeded();
    }
    this.values.set(key, value);
    this.writes.push({ key, value });
  }

  private usedWithout(skipped: string): number {
    let used = 0;
    for (const [key, value] of this.values) {
      if (key !== skipped) used += key.length + value.length;
    }
    return used;
  }
}
