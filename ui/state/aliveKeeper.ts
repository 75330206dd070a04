import { ALIVE_EVERY_MS, ALIVE_KEY, parseAliveMark } from "../domain/aliveMark";
import type { KeyValueStorage } from "../platform/storage";

/**
 * Keeps the mark that Vorla runs with a timer running, and remembers the mark
 * the last run left until the time since is asked about. Only the main
 * window's store, which lives as long as the app, keeps it.
 */
export class AliveKeeper {
  private last: number | null;
  private writtenAt = 0;

  /** Reads the last run's mark before the clock renews it. */
  constructor(
    private readonly storage: KeyValueStorage,
    private readonly enabled: boolean,
  ) {
    this.last = enabled ? this.read() : null;
  }

  /** The last run's mark, once: later calls give null. */
  takeLast(): number | null {
    const last = this.last;
    this.last = null;
    return last;
  }

  /** Renews the mark, at most every ALIVE_EVERY_MS: the clock's first start always does. */
  renew(now: number): void {
    if (!this.enabled || now - this.writtenAt < ALIVE_EVERY_MS) return;
    try {
      this.storage.setItem(ALIVE_KEY, String(now));
      this.writtenAt = now;
    } catch {
      // Storage refused: the next tick tries again.
    }
  }

  private read(): number | null {
    try {
      return parseAliveMark(this.storage.getItem(ALIVE_KEY));
    } catch {
      return null;
    }
  }
}
