import type { ShortcutKeys } from "../../platform/invoke";

/** Whether the global shortcuts are on: its own key, shared by both windows, as JSON. */
export const SHORTCUTS_KEY = "vorla-global-shortcuts";

/** Off until the user turns them on: keys taken everywhere must never surprise anyone. */
export function parseShortcutsOn(text: string | null): boolean {
  try {
    return text !== null && JSON.parse(text) === true;
  } catch {
    return false;
  }
}

/** What the shell says the desktop offers; null until it has answered, or without a shell. */
export interface ShortcutSupport {
  readonly available: boolean;
  readonly keys: ShortcutKeys | null;
}

/** The line under the menu's switch: which keys do what, or what to do instead. */
export function shortcutNote(support: ShortcutSupport | null): string {
  if (support?.available !== true) {
    return "Your desktop offers no global shortcuts; bind “vorla toggle” and “vorla today” to keys in its keyboard settings";
  }
  if (support.keys === null) return "Your desktop asks which keys to use; change them in its keyboard settings";
  return `${support.keys["toggle-timer"]} starts or stops the timer; ${support.keys["show-today"]} shows today's tasks`;
}

/** The shell's answer, checked, as it crosses a process. */
export function readSupport(value: unknown): ShortcutSupport | null {
  if (typeof value !== "object" || value === null) return null;
  const { available, keys } = value as Record<string, unknown>;
  if (typeof available !== "boolean") return null;
  if (keys === null) return { available, keys: null };
  if (typeof keys !== "object" || keys === null) return null;
  const { "toggle-timer": toggle, "show-today": today } = keys as Record<string, unknown>;
  if (typeof toggle !== "string" || typeof today !== "string") return null;
  return { available, keys: { "toggle-timer": toggle, "show-today": today } };
}
