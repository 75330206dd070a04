import { useEffect } from "react";

const ADD_FIELD = "[data-slot=add-task-form] input";
/** Where a user's focus is kept over a hide and show: a dialog, a rename or estimate in progress. */
const KEPT = "[role=dialog], [role=alertdialog], [data-inline-editor]";

/**
 * Each time the popup window is shown (a tray click, the tray menu's "Today's Tasks", a
 * panel's keyboard activation: the shell shows the window the same way for all) the add
 * field takes the focus, so typing adds a task at once. A dialog or a rename left open when
 * the popup hid keeps the focus instead.
 */
export function useFocusAddOnShow(): void {
  useEffect(() => {
    const onVisibility = () => {
      if (document.visibilityState !== "visible" || document.activeElement?.closest(KEPT)) return;
      document.querySelector<HTMLInputElement>(ADD_FIELD)?.focus();
    };
    document.addEventListener("visibilitychange", onVisibility);
    return () => document.removeEventListener("visibilitychange", onVisibility);
  }, []);
}
