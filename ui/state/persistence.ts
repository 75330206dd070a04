import { decodeTasks, encodeTasks } from "../domain/codec";
import { sampleTasks } from "../domain/sample";
import type { KeyValueStorage } from "../platform/storage";
import type { Task, TaskList } from "../domain/task";

export const TASKS_KEY = "vorla-tasks";
/** Where stored text that could not be fully read is kept; later copies go to -2, -3, ... */
export const UNREADABLE_KEY = "vorla-tasks-unreadable";

function copyKey(n: number): string {
  return n === 1 ? UNREADABLE_KEY : `${UNREADABLE_KEY}-${n}`;
}

/** Copies the text aside once, leaving earlier different copies alone. */
function keepAside(storage: KeyValueStorage, text: string): boolean {
  if (text.trim() === "") return true; // nothing to recover
  try {
    for (let n = 1; ; n += 1) {
      const kept = storage.getItem(copyKey(n));
      if (kept === text) return true;
      if (kept === null) {
        storage.setItem(copyKey(n), text);
        return true;
      }
    }
  } catch {
    return false;
  }
}

/**
 * The task list in one storage, for one window. It remembers stored text that
 * could not be fully read and is not yet copied aside: while it has such text,
 * the list is not overwritten, so that text is never lost.
 */
export class TaskPersistence {
  private notYetKept: string | null = null;

  constructor(private readonly storage: KeyValueStorage) {}

  /** The stored text, or null when it is absent or cannot be read. */
  storedText(): string | null {
    return this.readText() ?? null;
  }

  /**
   * The stored list, writing nothing; null when the storage could not be read
   * at all. The first start (key absent) gets the sample list. Anything
   * unreadable gives an empty or shortened list, and the next save copies the
   * stored text aside before it replaces it.
   */
  read(now: Date): Task[] | null {
    const text = this.readText();
    return text === undefined ? null : this.decode(text, now);
  }

  /**
   * Replaces the stored list. Never throws; answers whether the list was
   * stored. It is not stored while unreadable text it would replace could not
   * yet be copied aside (storage full).
   */
  save(tasks: TaskList): boolean {
    if (!this.keepPendingAside()) return false;
    try {
      this.storage.setItem(TASKS_KEY, encodeTasks(tasks));
      return true;
    } catch {
      return false;
    }
  }

  /** undefined when the storage could not be read. */
  private readText(): string | null | undefined {
    try {
      return this.storage.getItem(TASKS_KEY);
    } catch {
      return undefined;
    }
  }

  private decode(text: string | null, now: Date): Task[] {
    if (text === null) {
      this.notYetKept = null;
      return sampleTasks(now);
    }
    const { tasks, complete } = decodeTasks(text);
    this.notYetKept = complete ? null : text;
    return tasks;
  }

  private keepPendingAside(): boolean {
    if (this.notYetKept === null) return true;
    if (!keepAside(this.storage, this.notYetKept)) return false;
    this.notYetKept = null;
    return true;
  }
}
