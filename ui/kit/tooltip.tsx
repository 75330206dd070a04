import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { cn } from "./cn";
import { watchHints, type ShownHint } from "./tooltipWatch";

/** Space between the trigger and its hint, and the least space kept to the window's edges. */
const GAP = 6;
const MARGIN = 4;

/** Below the trigger and centred on it, above when there is no room below, always inside the window. */
function place(trigger: DOMRect, width: number, height: number): { left: number; top: number } {
  const left = Math.min(Math.max(MARGIN, trigger.left + (trigger.width - width) / 2), innerWidth - MARGIN - width);
  const below = trigger.bottom + GAP;
  const top = below + height <= innerHeight - MARGIN ? below : Math.max(MARGIN, trigger.top - GAP - height);
  return { left: Math.max(MARGIN, left), top };
}

/**
 * The window's hover hints, mounted once per window. Any element with a
 * `data-tooltip` text shows it after the pointer rests on it or when it takes
 * the keyboard focus (`data-tooltip-keyboard`, when set, is shown then instead);
 * `data-tooltip-truncated` shows it only while the text is cut off, and `data-tooltip-from` lets a focusable element show the hint of a
 * descendant. Hints are drawn in the page, not by the system, so they go as
 * soon as their reason does (see `watchHints`) and never cover a modal dialog.
 * Screen readers are not told: every control with a hint already has its name.
 */
export function Tooltips() {
  const [hint, setHint] = useState<ShownHint | null>(null);
  const box = useRef<HTMLDivElement>(null);

  useEffect(() => watchHints(setHint), []);

  useLayoutEffect(() => {
    const element = box.current;
    if (!hint || !element) return;
    const { left, top } = place(hint.trigger.getBoundingClientRect(), element.offsetWidth, element.offsetHeight);
    element.style.left = `${left}px`;
    element.style.top = `${top}px`;
  }, [hint]);

  if (!hint) return null;
  return createPortal(
    <div
      ref={box}
      role="tooltip"
      aria-hidden
      data-slot="tooltip"
      className={cn(
        // Above a dialog's own controls; the watcher keeps it from showing over a dialog for the page behind.
        "pointer-events-none fixed top-0 left-0 z-[60] w-max max-w-[min(20rem,calc(100vw-0.5rem))]",
        "rounded-md bg-foreground px-2 py-1 text-xs text-balance break-words text-background shadow-md",
        "transition-opacity duration-100 starting:opacity-0",
      )}
    >
      {hint.text}
    </div>,
    document.body,
  );
}
