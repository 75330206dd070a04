import { useEffect } from "react";
import { sendCommand } from "./nativeCommands";

/** A modal dialog of the page, open or still fading out. */
const DIALOG = "[role=alertdialog], [role=dialog][aria-modal=true]";

/**
 * Escape hides the popup window, as closing it would, unless a dialog in it
 * takes the key (it closes only the dialog) or a field used it (a rename's
 * Escape cancels the rename).
 */
export function useEscapeCloses(): void {
  useEffect(() => {
    // Whether a dialog was open is read before anyone handles the key: by the
    // time it bubbles up here the dialog may already have closed.
    let dialogWasOpen = false;
    const before = (event: KeyboardEvent) => {
      if (event.key === "Escape") dialogWasOpen = document.querySelector(DIALOG) !== null;
    };
    const after = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented || event.isComposing || dialogWasOpen) return;
      if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
      sendCommand("close_popup_window");
    };
    window.addEventListener("keydown", before, true);
    window.addEventListener("keydown", after);
    return () => {
      window.removeEventListener("keydown", before, true);
      window.removeEventListener("keydown", after);
    };
  }, []);
}
