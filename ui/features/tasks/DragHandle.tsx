import { cn } from "../../kit/cn";
import { DragHandleIcon } from "../../kit/icons";
import { REORDER_HELP, REORDER_HELP_ID } from "./reorderModel";

/**
 * The only place a row's drag starts (the list hears the press); it does
 * nothing when clicked.
 */
export function DragHandle({ name }: { name: string }) {
  return (
    <button
      type="button"
      data-slot="drag-handle"
      aria-label={`Drag to reorder ${name}`}
      aria-describedby={REORDER_HELP_ID}
      data-tooltip="Drag to reorder"
      // Keyboard users see the keys that move the row, not only hear them.
      data-tooltip-keyboard={REORDER_HELP}
      className={cn(
        // touch-none: a touch that begins here drags the row instead of scrolling the page.
        "-mx-0.5 flex shrink-0 cursor-grab touch-none items-center rounded-sm px-0.5 text-muted-foreground",
        "transition-colors outline-none hover:text-foreground focus-visible:ring-[3px] focus-visible:ring-ring/50 active:cursor-grabbing",
      )}
    >
      <DragHandleIcon className="size-4" aria-hidden />
    </button>
  );
}
