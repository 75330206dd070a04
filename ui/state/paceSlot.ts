import {
  cycleAt,
  encodeFocusBreak,
  FOCUS_BREAK_KEY,
  FOCUS_CYCLES_KEY,
  parseFocusBreak,
  parseFocusCycles,
  type FocusBreak,
  type FocusCycleSettings,
} from "../domain/focusCycle";
import type { AwayQuestion } from "../domain/away";
import type { KeyValueStorage } from "../platform/storage";
import type { TaskList } from "../domain/task";

/** What the focus cycles add to a window's state. */
export interface Pace {
  /** When the running timer's focus period ends; null with cycles off or no timer counting. */
  readonly focusEndsAt: number | null;
  /** The break being taken, until it ends or a timer starts. */
  readonly focusBreak: FocusBreak | null;
}

/** The focus cycles' settings and the break as stored, shared by both windows. */
export class PaceSlot {
  private settings: FocusCycleSettings;
  private focusBreak: FocusBreak | null;

  constructor(private readonly storage: KeyValueStorage) {
    this.settings = parseFocusCycles(this.read(FOCUS_CYCLES_KEY));
    this.focusBreak = parseFocusBreak(this.read(FOCUS_BREAK_KEY));
  }

  static heeds(key: string | null): boolean {
    return key === null || key === FOCUS_CYCLES_KEY || key === FOCUS_BREAK_KEY;
  }

  get cycles(): FocusCycleSettings {
    return this.settings;
  }

  /** The other window changed the settings or the break. */
  reload(): void {
    this.settings = parseFocusCycles(this.read(FOCUS_CYCLES_KEY));
    this.focusBreak = parseFocusBreak(this.read(FOCUS_BREAK_KEY));
  }

  /** Starts or ends a break, for both windows. */
  setBreak(focusBreak: FocusBreak | null): void {
    this.focusBreak = focusBreak;
    try {
      this.storage.setItem(FOCUS_BREAK_KEY, encodeFocusBreak(focusBreak));
    } catch {
      // This window still counts the break down.
    }
  }

  paceAt(tasks: TaskList, nowMs: number, question: AwayQuestion | null): Pace {
    const running = tasks.some((task) => task.isRunning);
    // A timer started again ends the break: it is over, however it went.
    if (running && this.focusBreak) this.setBreak(null);
    if (!this.settings.enabled) return { focusEndsAt: null, focusBreak: this.focusBreak };
    const { endsAt } = cycleAt(tasks, this.settings, nowMs, question?.from ?? null);
    return { focusEndsAt: endsAt, focusBreak: this.focusBreak };
  }

  private read(key: string): string | null {
    try {
      return this.storage.getItem(key);
    } catch {
      return null;
    }
  }
}
