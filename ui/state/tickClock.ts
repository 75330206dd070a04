import type { AwayPeriod } from "../domain/away";

export const TICK_MS = 1000;
/**
 * A hidden window's clock steps nothing anyone sees (the shell steps the tray
 * title): it only watches for ticks that come far too late, so it can tick
 * rarely.
 */
export const HIDDEN_TICK_MS = 15_000;
/** A tick this late means the computer slept (or the page was frozen) meanwhile. */
const LATE_TICK_MS = 60_000;

export interface ClockTimers {
  /** The wall clock, epoch milliseconds. */
  now: () => number;
  setTimeout: (callback: () => void, ms: number) => unknown;
  clearTimeout: (handle: unknown) => void;
}

export interface TickListener {
  /** A step of the clock; `gap` is the time it slept through, if it came far too late. */
  tick(now: number, gap: AwayPeriod | null): void;
  /** The wall clock was set back: the clock now ticks at other milliseconds. */
  phaseMoved(): void;
}

/**
 * Ticks on fixed whole steps from its start rather than repeating one
 * interval: a hidden page's timers are held back to the next second
 * boundary, and a repeating timer would then tick only every other second.
 */
export class TickClock {
  private timer: unknown = null;
  /** When the next tick is due: the start plus whole steps. */
  private nextTickAt = 0;
  private stepMs = TICK_MS;

  constructor(
    private readonly timers: ClockTimers,
    private readonly listener: TickListener,
  ) {}

  get running(): boolean {
    return this.timer !== null;
  }

  /** Starts ticking from `from`: a second's steps while shown, rare ones while hidden. */
  start(from: number, hidden: boolean): void {
    this.stepMs = hidden ? HIDDEN_TICK_MS : TICK_MS;
    this.nextTickAt = from;
    this.schedule();
  }

  stop(): void {
    if (this.timer === null) return;
    this.timers.clearTimeout(this.timer);
    this.timer = null;
  }

  /** The milliseconds of the wall clock at which the clock ticks. */
  phaseMs(): number {
    return ((this.nextTickAt % TICK_MS) + TICK_MS) % TICK_MS;
  }

  private schedule(): void {
    const now = this.timers.now();
    const step = this.stepMs;
    this.nextTickAt += step;
    if (this.nextTickAt <= now) {
      // Back from a sleep: skip the missed steps, keeping the same phase.
      this.nextTickAt += Math.ceil((now - this.nextTickAt + 1) / step) * step;
    } else if (this.nextTickAt - now > step) {
      // The wall clock was set back: count from now.
      this.nextTickAt = now + step;
    }
    this.timer = this.timers.setTimeout(this.tick, this.nextTickAt - now);
  }

  private tick = (): void => {
    const now = this.timers.now();
    const late = now - this.nextTickAt >= LATE_TICK_MS;
    this.listener.tick(now, late ? { from: this.nextTickAt - this.stepMs, to: now } : null);
    const phase = this.phaseMs();
    this.schedule();
    if (this.phaseMs() !== phase) this.listener.phaseMoved();
  };
}
