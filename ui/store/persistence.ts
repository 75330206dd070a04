import { decodeTasks, encodeTasks } from "./codec";
import { sampleTasks } from "./sample";
import type { KeyValueStorage } from "./storage";
import type { Task, TaskList } from "./task";

export const TASKS_KEY = "vorla-tasks";
/** Where stored text that could not be fully read is kept; later copies go to -2, -3, ... */
export const UNREADABLE_KEY = "vorla-tasks-unreadable";

// Stored text that loading could not fully use and that is not yet copied
// aside. While it is here, the task list must not be overwritten.
const notYetKept = new WeakMap<KeyValueStorage, string>();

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

function rememberUnreadable(storage: KeyValueStorage, text: string | null): void {
  if (text !== null && !keepAside(storage, text)) notYetKept.set(storage, text);
  else notYetKept.delete(storage);
}

/**
 * The stored task list. The first start (key absent) gets the sample list,
 * written at once. Anything unreadable gives an empty or shortened list; the
 * stored text is then copied aside before anything may overwrite it.
 */
export function loadTasks(storage: KeyValueStorage, now: Date = new Date()): Task[] {
  return readTasks(storage, now) ?? [];
}

/** As loadTasks, but null when the storage could not be read at all. */
export function readTasks(storage: KeyValueStorage, now: Date = new Date()): Task[] | null {
  let text: string | null;
  try {
    text = storage.getItem(TASKS_KEY);
  } catch {
    return null;
  }
  if (text === null) {
    rememberUnreadable(storage, null);
    const sample = sampleTasks(now);
    saveTasks(storage, sample);
    return sample;
  }
  const { tasks, complete } = decodeTasks(text);
  rememberUnreadable(storage, complete ? null : text);
  return tasks;
}

/**
 * Replaces the stored list. Never throws; answers whether the list was
 * stored. It is not stored while unreadable text it would replace could not
 * yet be copied aside (storage full), so that text is never lost.
 */
export function saveTasks(storage: KeyValueStorage, tasks: TaskList): boolean {
  const pending = notYetKept.get(storage);
  if (pending !== undefined) {
    if (!keepAside(storage, pending)) return false;
    notYetKept.delete(storage);
  }
  try {
    storage.setItem(TASKS_KEY, encodeTasks(tasks));
    return true;
  } catch {
    return false;
  }
}
