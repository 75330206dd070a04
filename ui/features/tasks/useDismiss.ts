import { useEffect, useRef, type RefObject } from "react";

/**
 * While `open`, a mouse-button press outside the parts of `area` (its blank
 * space included) or Escape anywhere in the window calls `onDismiss`. The
 * listeners exist only while open.
 */
export function useDismiss(open: boolean, area: RefObject<HTMLElement | null>, onDismiss: () => void): void {
  const dismiss = useRef(onDismiss);
  useEffect(() => {
    dismiss.current = onDismiss;
  });

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      // The area's own element is only the blank space between its parts, which counts as outside.
      const target = event.target;
      if (target instanceof Node && target !== area.current && area.current?.contains(target)) return;
      dismiss.current();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") dismiss.current();
    };
    document.addEventListener("mousedown", onPress, true);
    window.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onPress, true);
      window.removeEventListener("keydown", onKey);
    };
  }, [open, area]);
}
