import type { ReactNode } from "react";
import { WarningIcon } from "../../kit/icons";
import { cn } from "../../kit/cn";
import { useTaskState } from "../../state/useTasks";

/** The amber bar under the header that says changes are not getting where they should. */
export function FailureBar({ slot, className, children }: { slot: string; className?: string; children: ReactNode }) {
  return (
    <div
      role="alert"
      data-slot={slot}
      className={cn(
        "flex items-center gap-2 border-b border-amber-500/30 bg-amber-500/10 px-6 py-2 text-xs text-amber-600 dark:text-amber-400",
        className,
      )}
    >
      <WarningIcon className="size-3.5 shrink-0" aria-hidden />
      <span>{children}</span>
    </div>
  );
}

/**
 * Shown while the task list cannot be written (storage full or unavailable):
 * the list lives on in this window but would be lost when it closes.
 */
export function SaveFailureNotice({ className }: { className?: string }) {
  const saveFailed = useTaskState("saveFailed");
  if (!saveFailed) return null;
  return (
    <FailureBar slot="save-failure-notice" className={className}>
      Changes are not being saved: this computer's storage for Vorla is full or unavailable.
    </FailureBar>
  );
}
