import { cn } from "../../kit/cn";
import { focusRing } from "../../kit/button";
import { CheckIcon } from "../../kit/icons";
import type { Task } from "../../domain/task";

interface CompletionCheckboxProps {
  task: Task;
  onToggleCompleted: (id: string) => void;
}

/** A button with the checkbox role, so Enter and Space work as on any button. */
export function CompletionCheckbox({ task, onToggleCompleted }: CompletionCheckboxProps) {
  const label = task.completed ? `Mark ${task.name} as pending` : `Mark ${task.name} as completed`;
  return (
    <button
      type="button"
      role="checkbox"
      aria-checked={task.completed}
      aria-label={label}
      data-tooltip={label}
      onClick={() => onToggleCompleted(task.id)}
      className={cn(
        "ml-1 flex size-4 shrink-0 cursor-pointer items-center justify-center rounded-sm border transition-colors",
        focusRing,
        task.completed
          ? "border-primary bg-primary text-primary-foreground"
          : "border-input bg-background hover:border-primary",
      )}
    >
      {task.completed && <CheckIcon className="size-3" aria-hidden />}
    </button>
  );
}
