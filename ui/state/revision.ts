import { isRevision } from "../domain/revision";
import type { KeyValueStorage } from "../platform/storage";

/** Beside the task list and the theme: how many writes made what is stored. */
export const TASKS_REVISION_KEY = "vorla-tasks-revision";
export const THEME_REVISION_KEY = "vorla-theme-revision";

/** The stored revision; 0 when there is none (a first start, or data older than revisions). */
export function readRevision(storage: KeyValueStorage, key: string): number {
  try {
    const stored = storage.getItem(key);
    const value = stored === null ? 0 : Number(stored);
    return isRevision(value) ? value : 0;
  } catch {
    return 0;
  }
}

export function writeRevision(storage: KeyValueStorage, key: string, revision: number): boolean {
  try {
    storage.setItem(key, String(revision));
    return true;
  } catch {
    return false;
  }
}
