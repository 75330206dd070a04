import { RepeatIcon } from "../../kit/icons";
import type { Task } from "../../domain/task";
import { cn } from "../../kit/cn";

/** Beside a repeating task's name, in the list and in the popup. */
export function RepeatMark({ task, className }: { task: Task; className?: string }) {
  if (!task.repeat) return null;
  return (
    <RepeatIcon
      data-slot="repeat-mark"
      role="img"
      aria-label="Repeats"
      className={cn("shrink-0 text-muted-foreground", className)}
    />
  );
}
