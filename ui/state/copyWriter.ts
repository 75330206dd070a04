import type { JournalName, JournalPort } from "../platform/journal";

/**
 * Sends one value's copy to the shell: one write at a time, and while one is
 * on its way only the newest waits, so a burst of changes (a drag passing
 * row after row) costs two writes. The outcome is told once nothing newer
 * waits.
 */
export class CopyWriter {
  private busy = false;
  private next: { revision: number; text: string } | null = null;

  constructor(
    private readonly port: JournalPort,
    private readonly name: JournalName,
    private readonly onOutcome: (saved: boolean) => void,
  ) {}

  write(revision: number, text: string): void {
    if (this.busy) this.next = { revision, text };
    else this.send(revision, text);
  }

  private send(revision: number, text: string): void {
    this.busy = true;
    this.port.write(this.name, revision, text).then(
      (saved) => this.done(saved),
      // The shell refused the call: nothing was saved.
      () => this.done(false),
    );
  }

  private done(saved: boolean): void {
    this.busy = false;
    const next = this.next;
    this.next = null;
    if (next) this.send(next.revision, next.text);
    else this.onOutcome(saved);
  }
}
