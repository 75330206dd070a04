import { AWAY_KEY, encodeAwayQuestion, parseAwayQuestion, stillOpen, type AwayQuestion } from "../domain/away";
import type { KeyValueStorage } from "../platform/storage";
import type { TaskList } from "../domain/task";

/**
 * The question about time away as stored, shared by both windows, whether or
 * not the stretch it asks about still runs.
 */
export class AwaySlot {
  private question: AwayQuestion | null;

  constructor(private readonly storage: KeyValueStorage) {
    this.question = this.read();
  }

  /** The stored question, while the stretch it asks about still runs in `tasks`. */
  openFor(tasks: TaskList): AwayQuestion | null {
    return stillOpen(tasks, this.question);
  }

  /** Holds `question` here; `write` makes the other window see it. */
  set(question: AwayQuestion | null): void {
    this.question = question;
  }

  write(): void {
    try {
      this.storage.setItem(AWAY_KEY, encodeAwayQuestion(this.question));
    } catch {
      // The question still waits in this window; only the other one will not freeze.
    }
  }

  /** The other window asked or answered. */
  reload(): void {
    this.question = this.read();
  }

  private read(): AwayQuestion | null {
    try {
      return parseAwayQuestion(this.storage.getItem(AWAY_KEY));
    } catch {
      return null;
    }
  }
}
