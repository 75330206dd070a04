import { randomTaskId, type NewId } from "../domain/ids";
import { TaskPersistence } from "./persistence";
import type { KeyValueStorage } from "../platform/storage";
import type { TaskList } from "../domain/task";
import { withUniqueIds } from "../domain/uniqueIds";

/** Reads the list from storage, with every id made unique. */
export class TaskSource {
  readonly persistence: TaskPersistence;
  /** The stored text the list was loaded from, to notice a write made before we listened. */
  private loadedText: string | null = null;

  constructor(
    storage: KeyValueStorage,
    private readonly newId: NewId = randomTaskId,
  ) {
    this.persistence = new TaskPersistence(storage);
  }

  /** The stored list (the sample on a first start); empty when storage cannot be read. */
  load(now: Date): TaskList {
    const tasks = this.unique(this.persistence.read(now) ?? []);
    this.loadedText = this.storedText();
    return tasks;
  }

  /** Whether storage was written since the list was loaded. */
  changedSinceLoad(): boolean {
    return this.storedText() !== this.loadedText;
  }

  /** The list as stored now, ids as they are; null when it cannot be read. */
  read(now: Date): TaskList | null {
    return this.persistence.read(now);
  }

  unique(tasks: TaskList): TaskList {
    return withUniqueIds(tasks, this.newId);
  }

  storedText(): string | null {
    return this.persistence.storedText();
  }
}
