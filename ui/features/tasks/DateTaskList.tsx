import type { ReactNode } from "react";
import { AnimatePresence, m, type HTMLMotionProps } from "motion/react";
import { cn } from "../../kit/cn";
import { rowMotion } from "../shared/rowLook";

interface DateTaskListProps extends Omit<HTMLMotionProps<"ul">, "ref" | "children"> {
  label: string;
  slot: string;
  /** The list leaves whole (another date's comes in): out of the tab order and the focus keeper's sight. */
  leaving: boolean;
  listRef: (list: HTMLUListElement | null) => void;
  children: ReactNode;
}

/** The list shell one date's pending or completed tasks share: its role, its motion and its rows' presence. */
export function DateTaskList({ label, slot, leaving, listRef, className, children, ...props }: DateTaskListProps) {
  return (
    <m.ul
      ref={listRef}
      // WebKitGTK drops the list role of a list drawn without bullets.
      role="list"
      aria-label={label}
      data-slot={slot}
      data-exiting={leaving || undefined}
      inert={leaving}
      {...rowMotion}
      className={cn("relative flex flex-col gap-2", className)}
      {...props}
    >
      {/* Rows there when the list is first shown just appear; later ones slide in. presenceAffectsLayout
          off: otherwise each row re-draws whenever the list does. */}
      <AnimatePresence initial={false} mode="popLayout" presenceAffectsLayout={false}>
        {children}
      </AnimatePresence>
    </m.ul>
  );
}
