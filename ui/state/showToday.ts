import type { KeyValueStorage } from "../platform/storage";

/**
 * The popup's request that the main window show today's tasks as it opens.
 * The windows share only storage: the main window hears the write as a
 * storage notice. Each request writes a new value, so each one is heard.
 */
export const SHOW_TODAY_KEY = "vorla-show-today";

export function requestShowToday(storage: KeyValueStorage, nowMs: number): void {
  try {
    storage.setItem(SHOW_TODAY_KEY, String(nowMs));
  } catch {
    // Unheard, the main window still opens, on the date it showed.
  }
}
