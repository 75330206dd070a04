import { useCallback, useRef, type RefObject } from "react";

// Keeps a keyboard user's place in a task list when the focused control goes
// away under them: a rename or estimate editor closes, a row is checked off or deleted.
// Without this the focus falls to the page's body and Tab starts over.

/** Where the focus was in the list: its row, which of the row's controls (-1: the row itself), and the element. */
interface Place {
  rowId: string;
  rowIndex: number;
  control: number;
  /** The slot of the row's editor the focus was in, if any. */
  editor: string | null;
  element: HTMLElement;
}

const ROW = "[data-task-id]";
const CONTROLS = "button:not([disabled]), input";
const DIALOG = "[role=alertdialog], [role=dialog]";
/** How long a lost focus is waited for, for a dialog that closes after its action (its fade-out included). */
const WAIT_MS = 2000;

/** The list's rows that stay (rows fading out are inert and left aside). */
function rows(list: HTMLElement): HTMLElement[] {
  return [...list.children].filter(
    (child): child is HTMLElement =>
      child instanceof HTMLElement && child.matches(ROW) && !child.hasAttribute("data-exiting"),
  );
}

function controls(row: HTMLElement): HTMLElement[] {
  return [...row.querySelectorAll<HTMLElement>(CONTROLS)];
}

/** Whether the element is gone, or on its way out (in a row fading out). */
function isGone(element: HTMLElement): boolean {
  return !element.isConnected || element.closest("[inert]") !== null;
}

/** Whether the focus has nowhere to be: the body, or an element that is going. */
function focusLost(place: Place): boolean {
  const active = document.activeElement;
  return active === null || active === document.body || (active === place.element && isGone(place.element));
}

/**
 * The row's control that matches the one at `place`: the button that opened
 * the editor after it closed, else the control in the same position (the checkbox
 * after a checkbox), else the row itself.
 */
function controlIn(row: HTMLElement, place: Place): HTMLElement {
  if (place.editor !== null) {
    const opener = row.querySelector<HTMLElement>(`[data-opens='${place.editor}']`);
    if (opener) return opener;
  }
  if (place.control < 0) return row;
  const all = controls(row);
  return all[Math.min(place.control, all.length - 1)] ?? row;
}

/** With no row left: the list's add field, else its panel (tab panels take the focus). */
function fallback(scope: HTMLElement | null): HTMLElement | null {
  if (!scope?.isConnected) return null;
  return scope.querySelector<HTMLElement>("[data-slot=add-task-form] input") ?? (scope.tabIndex >= 0 ? scope : null);
}

/** The natural next place: the same row, else the row now in its place (the next), else the previous one. */
function destination(list: HTMLElement | null, place: Place, scope: HTMLElement | null): HTMLElement | null {
  const remaining = list?.isConnected ? rows(list) : [];
  const same = remaining.find((row) => row.dataset.taskId === place.rowId);
  if (same && !place.element.isConnected) return controlIn(same, place);
  const next = remaining[Math.min(place.rowIndex, remaining.length - 1)];
  return next ? controlIn(next, place) : fallback(scope);
}

/**
 * Moves the focus once it is lost. A confirmation dialog hands the focus back
 * only as it closes, so while a dialog holds it this waits (a little while).
 */
function restoreWhenLost(list: HTMLElement | null, place: Place, scope: HTMLElement | null): void {
  const until = performance.now() + WAIT_MS;
  const attempt = () => {
    if (focusLost(place)) {
      destination(list, place, scope)?.focus();
      return;
    }
    const inDialog = document.activeElement?.closest(DIALOG) !== null;
    if (inDialog && performance.now() < until) requestAnimationFrame(attempt);
  };
  attempt();
}

function watch(list: HTMLElement): () => void {
  let place: Place | null = null;
  // Rows go inside panels (tab panels, the popup's main region) that outlive the list.
  const scope = list.parentElement?.closest<HTMLElement>("[role=tabpanel], main") ?? null;

  const onFocusIn = (event: FocusEvent) => {
    const element = event.target;
    if (!(element instanceof HTMLElement)) return;
    const row = element.closest<HTMLElement>(ROW);
    if (!row?.dataset.taskId || row.parentElement !== list) return;
    place = {
      rowId: row.dataset.taskId,
      rowIndex: rows(list).indexOf(row),
      control: element === row ? -1 : controls(row).indexOf(element),
      editor: element.closest("[data-inline-editor]")?.getAttribute("data-slot") ?? null,
      element,
    };
  };

  const onFocusOut = (event: FocusEvent) => {
    // Into a dialog (the delete confirmation): the place is kept for its return.
    const next = event.relatedTarget;
    if (next instanceof Element && next.closest(DIALOG)) return;
    const left = place;
    // A control that was removed may report a blur as well; only a move to
    // somewhere else, while the control stays, forgets the place.
    queueMicrotask(() => {
      if (left && place === left && !isGone(left.element) && document.activeElement !== left.element) place = null;
    });
  };

  // Any change in the list may have taken the focused control away.
  const onChange = () => {
    if (!place || !isGone(place.element)) return;
    const lost = place;
    place = null;
    restoreWhenLost(list, lost, scope);
  };

  const observer = new MutationObserver(onChange);
  observer.observe(list, { childList: true, subtree: true, attributeFilter: ["inert"] });
  list.addEventListener("focusin", onFocusIn);
  list.addEventListener("focusout", onFocusOut);
  return () => {
    observer.disconnect();
    list.removeEventListener("focusin", onFocusIn);
    list.removeEventListener("focusout", onFocusOut);
    // The list itself goes (its last row left, an empty state takes its place).
    const left = place;
    place = null;
    if (left) queueMicrotask(() => restoreWhenLost(null, left, scope));
  };
}

/**
 * A ref for a task list's element that keeps the keyboard focus in the list
 * when the focused control goes: to the same row's rename or estimate button
 * after its editor closes, to the next row (or the previous one, or the add field) after a
 * check-off or a delete. `elementRef`, when given, is kept pointing at the list.
 */
export function useListFocus<T extends HTMLElement>(elementRef?: RefObject<T | null>): (list: T | null) => void {
  const stopRef = useRef<(() => void) | null>(null);
  // Called with null when the list goes (no cleanup return: motion's elements pass refs on without it).
  return useCallback(
    (list: T | null) => {
      stopRef.current?.();
      stopRef.current = list ? watch(list) : null;
      if (elementRef) elementRef.current = list;
    },
    [elementRef],
  );
}
