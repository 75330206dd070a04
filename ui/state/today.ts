import { todayKey } from "../domain/dates";
import { msUntilNextDay } from "../domain/dayChange";
import type { DateKey } from "../domain/task";

export interface TodayClock {
  now: () => Date;
  setTimeout: (callback: () => void, ms: number) => unknown;
  clearTimeout: (handle: unknown) => void;
  /** Calls back each time the window is shown or focused; answers how to stop. */
  onShown: (callback: () => void) => () => void;
}

// Past midnight by a little, so that a timer firing early still finds the new day.
const AFTER_MIDNIGHT_MS = 50;

/**
 * One window's "today", shared by every view that names or counts by it. It
 * moves at local midnight and whenever the window is shown: timers stop while
 * the computer sleeps, so the midnight timer alone could leave a window in the
 * tray on an earlier day. One timeout per day while someone listens, nothing
 * periodic, and nothing at all while no one does.
 */
export class TodaySource {
  private today: DateKey;
  private readonly listeners = new Set<() => void>();
  private timer: unknown = null;
  private stopShown: (() => void) | null = null;

  constructor(private readonly clock: TodayClock) {
    this.today = todayKey(clock.now());
  }

  getSnapshot = (): DateKey => this.today;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    if (this.listeners.size === 1) {
      this.stopShown = this.clock.onShown(this.refresh);
      this.refresh();
    }
    return () => {
      this.listeners.delete(listener);
      if (this.listeners.size > 0) return;
      this.stopShown?.();
      this.stopShown = null;
      this.cancelTimer();
    };
  };

  private refresh = (): void => {
    const now = this.clock.now();
    this.cancelTimer();
    this.timer = this.clock.setTimeout(this.refresh, msUntilNextDay(now) + AFTER_MIDNIGHT_MS);
    const today = todayKey(now);
    if (today === this.today) return;
    this.today = today;
    for (const listener of this.listeners) listener();
  };

  private cancelTimer(): void {
    if (this.timer === null) return;
    this.clock.clearTimeout(this.timer);
    this.timer = null;
  }
}
