import { useEffect, useRef, useState } from "react";
import { Button } from "./button";
import { cn } from "./cn";
import { CloseIcon } from "./icons";
import { useLastPlace } from "./useLastPlace";

export interface ToastMessage {
  /** A new id is a new toast: its time starts again. */
  readonly id: number;
  readonly message: string;
}

export interface ToastProps {
  /** The toast shown at the bottom of the window, or null for none. */
  toast: ToastMessage | null;
  /** The one action, such as "Undo". */
  actionLabel: string;
  onAction: () => void;
  /** The time is up or the user closed the toast. */
  onDismiss: (id: number) => void;
  /** How long the toast stays while neither pointed at nor focused. */
  durationMs?: number;
  className?: string;
  /** Where the bottom strip sits, for a window with a footer of its own to keep clear. */
  regionClassName?: string;
}

/** F6 moves the keyboard to the toast, as it moves between a window's regions. */
const FOCUS_KEY = "F6";

/**
 * A short message at the bottom of the window with one action and a close
 * button. Screen readers hear it politely: the status region is always in the
 * page and the message appears inside it. The toast waits while pointed at or
 * focused; Escape closes it, and focus goes back to where F6 took it from.
 */
export function Toast({
  toast,
  actionLabel,
  onAction,
  onDismiss,
  durationMs = 8000,
  className,
  regionClassName,
}: ToastProps) {
  const card = useRef<HTMLDivElement>(null);
  const action = useRef<HTMLButtonElement>(null);
  // Where the change happened, for the focus to go back to.
  const backToPlace = useLastPlace(card);
  const [held, setHeld] = useState({ pointer: false, focus: false });
  // Set when F6 brought the focus, whose ring the engine may not draw for a focus moved by script.
  const [reachedByKey, setReachedByKey] = useState(false);
  const id = toast?.id;

  useEffect(() => {
    if (id === undefined || held.pointer || held.focus) return;
    const timer = window.setTimeout(() => onDismiss(id), durationMs);
    return () => window.clearTimeout(timer);
  }, [id, held.pointer, held.focus, durationMs, onDismiss]);

  useEffect(() => {
    if (id === undefined) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== FOCUS_KEY || card.current?.contains(document.activeElement)) return;
      event.preventDefault();
      setReachedByKey(true);
      action.current?.focus();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [id]);

  // A toast that goes away hands the focus back to where the change happened.
  const leave = (then: () => void) => {
    const hadFocus = card.current?.contains(document.activeElement) ?? false;
    then();
    setHeld({ pointer: false, focus: false });
    backToPlace(hadFocus);
  };

  return (
    <div
      role="status"
      aria-live="polite"
      data-slot="toast-region"
      className={cn(
        "pointer-events-none fixed inset-x-0 bottom-0 z-50 flex justify-center p-4 narrow:p-2",
        regionClassName,
      )}
    >
      {toast && (
        <div
          key={toast.id}
          ref={card}
          data-slot="toast"
          onPointerEnter={() => setHeld((h) => ({ ...h, pointer: true }))}
          onPointerLeave={() => setHeld((h) => ({ ...h, pointer: false }))}
          onFocus={() => setHeld((h) => ({ ...h, focus: true }))}
          onBlur={(event) => {
            if (!event.currentTarget.contains(event.relatedTarget)) setHeld((h) => ({ ...h, focus: false }));
          }}
          onKeyDown={(event) => {
            if (event.key !== "Escape") return;
            // Taken here: the popup would otherwise also hide on this Escape.
            event.preventDefault();
            leave(() => onDismiss(toast.id));
          }}
          className={cn(
            "pointer-events-auto flex max-w-full items-center gap-2 rounded-lg bg-popover py-1.5 pr-1.5 pl-3.5",
            "text-sm text-popover-foreground shadow-md ring-1 ring-foreground/10",
            "transition-[opacity,translate] duration-150 starting:translate-y-2 starting:opacity-0",
            className,
          )}
        >
          <span className="min-w-0 truncate">{toast.message}</span>
          <Button
            ref={action}
            type="button"
            variant="outline"
            size="sm"
            data-reached-by-key={reachedByKey || undefined}
            onBlur={() => setReachedByKey(false)}
            className="data-reached-by-key:border-ring data-reached-by-key:ring-[3px] data-reached-by-key:ring-ring/50"
            onClick={() => leave(onAction)}
          >
            {actionLabel}
          </Button>
          <Button
            type="button"
            variant="ghost"
            size="icon-xs"
            aria-label="Dismiss"
            data-tooltip="Dismiss"
            className="text-muted-foreground"
            onClick={() => leave(() => onDismiss(toast.id))}
          >
            <CloseIcon aria-hidden />
          </Button>
        </div>
      )}
    </div>
  );
}
