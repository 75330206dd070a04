import { ALIVE_EVERY_MS, ALIVE_HIDDEN_EVERY_MS, ALIVE_KEY, parseAliveMark } from "../domain/aliveMark";
import { TICK_MS } from "./tickClock";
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

  /**
   * Renews the mark at most every ALIVE_EVERY_MS, or ALIVE_HIDDEN_EVERY_MS
   * while the window is hidden: the clock's first start always does. A tick
   * may come a little earlier in its step than the one that wrote: that much
   * early still counts, or the write would slip a whole hidden step.
   */
  renew(now: number, hidden = false): void {
    const every = hidden ? ALIVE_HIDDEN_EVERY_MS : ALIVE_EVERY_MS;
    if (!this.enabled || now - this.writtenAt < every - TICK_MS / 2) return;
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
