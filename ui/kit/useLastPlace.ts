import { useCallback, useEffect, useRef, type RefObject } from "react";

/** Dialogs are passing through: the place is the control that opened them. */
const PASSING = "[role=dialog], [role=alertdialog]";

function isPlace(element: EventTarget | null, outside: HTMLElement | null): element is HTMLElement {
  if (!(element instanceof HTMLElement) || element === document.body) return false;
  return element.closest(PASSING) === null && !outside?.contains(element);
}

/**
 * The same control if it is still there, else the one drawn anew in its place with the same
 * name (an undone delete brings its row back as new elements).
 */
function again(place: HTMLElement): HTMLElement | null {
  if (place.isConnected) return place;
  const name = place.getAttribute("aria-label");
  if (!name) return null;
  return document.querySelector<HTMLElement>(`${place.localName}[aria-label="${CSS.escape(name)}"]`);
}

/**
 * Follows where the user last acted outside `outside` (a focus or a click, dialogs left aside:
 * WebKit does not focus a clicked button) and returns a function that puts the focus back
 * there: at once when the focus is inside `outside`, and again once the page has drawn the
 * change if the focus is lost by then (an undone clear-all enables its button only then).
 */
export function useLastPlace(outside: RefObject<HTMLElement | null>): (focusInside: boolean) => void {
  const place = useRef<HTMLElement | null>(null);

  useEffect(() => {
    const remember = (event: Event) => {
      const target =
        event.target instanceof Element ? event.target.closest<HTMLElement>("button, a, input, [tabindex]") : null;
      if (isPlace(target, outside.current)) place.current = target;
    };
    document.addEventListener("focusin", remember, true);
    document.addEventListener("click", remember, true);
    return () => {
      document.removeEventListener("focusin", remember, true);
      document.removeEventListener("click", remember, true);
    };
  }, [outside]);

  return useCallback((focusInside: boolean) => {
    const back = place.current;
    const giveBack = () => {
      if (back) again(back)?.focus();
    };
    if (focusInside) giveBack();
    requestAnimationFrame(() => {
      const active = document.activeElement;
      if (active === null || active === document.body || !active.isConnected) giveBack();
    });
  }, []);
}
