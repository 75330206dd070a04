import type { TaskList } from "../domain/task";

/** What the window offers to undo: a message such as Deleted “Write report”. */
export interface UndoOffer {
  /** Tells one offer from the next, so a late dismissal cannot end a newer one. */
  readonly id: number;
  readonly message: string;
}

/** The last destructive change: the lists before and after it. Any other change to the list ends it. */
export class UndoSlot {
  private held: { before: TaskList; after: TaskList } | null = null;
  private lastOfferId = 0;

  offer(before: TaskList, after: TaskList, message: string): UndoOffer {
    this.held = { before, after };
    this.lastOfferId += 1;
    return { id: this.lastOfferId, message };
  }

  /** The list to put back, if `current` is still the list the change made. */
  before(current: TaskList): TaskList | null {
    return this.held && this.held.after === current ? this.held.before : null;
  }

  /** Whether the list becoming `tasks` ends the offer (and ends it). */
  endedBy(tasks: TaskList): boolean {
    if (!this.held || tasks === this.held.after) return false;
    this.held = null;
    return true;
  }

  dismiss(): void {
    this.held = null;
  }
}
