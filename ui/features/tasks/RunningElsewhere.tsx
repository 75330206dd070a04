import { Button } from "../../kit/button";
import { PlayIcon } from "../../kit/icons";
import type { DateKey } from "../../domain/task";
import { useTaskState } from "../../state/useTasks";
import { dayLabel } from "../shared/dayLabel";
import { TaskTime } from "../shared/TaskTime";

/** Moves the focus to the task's row once its date is drawn, so the keyboard carries on from there. */
function focusRow(taskId: string): void {
  requestAnimationFrame(() => {
    document.querySelector<HTMLElement>(`[data-slot=pending-list] [data-task-id="${CSS.escape(taskId)}"]`)?.focus();
  });
}

/**
 * Above today's list: a timer running on another date, which today's rows
 * would not show, with its ticking time and the way to its date.
 */
export function RunningElsewhere({ today, onSelectDate }: { today: DateKey; onSelectDate: (date: DateKey) => void }) {
  const task = useTaskState("tasks").find((candidate) => candidate.isRunning && candidate.date !== today);
  if (!task) return null;
  return (
    <p
      data-slot="running-elsewhere"
      className="flex min-w-0 items-center gap-2 rounded-lg border border-border bg-muted/50 px-3 py-2 text-sm text-muted-foreground"
    >
      <PlayIcon className="size-3.5 shrink-0" aria-hidden />
      <span className="shrink-0">
        <Button
          type="button"
          variant="link"
          size="sm"
          className="h-auto px-0 text-sm"
          onClick={() => {
            onSelectDate(task.date);
            focusRow(task.id);
          }}
        >
          Running on {dayLabel(task.date, today)}
        </Button>
        :
      </span>{" "}
      <span data-slot="running-elsewhere-name" className="min-w-0 truncate text-foreground">
        {task.name}
      </span>{" "}
      <span aria-hidden className="shrink-0">
        ·
      </span>{" "}
      <TaskTime task={task} className="shrink-0 font-mono text-xs text-foreground tabular-nums" />
    </p>
  );
}
