import { Button } from "../../kit/button";
import { cn } from "../../kit/cn";
import { PauseIcon, PlayIcon, RenameIcon, TrashIcon } from "../../kit/icons";
import type { Task } from "../../store/task";
import { CompletionCheckbox } from "./CompletionCheckbox";
import { DragHandle } from "./DragHandle";
import { TaskTime } from "./TaskTime";

interface TaskRowLineProps {
  task: Task;
  /** In the reorderable list: a press on the handle starts the list's drag of the row. */
  showHandle: boolean;
  onToggleRunning?: (id: string) => void;
  onToggleCompleted: (id: string) => void;
  onStartRename: () => void;
  onRequestDelete: (task: Task) => void;
}

/** A main-window row's content while it is not being renamed. */
export function TaskRowLine({
  task,
  showHandle,
  onToggleRunning,
  onToggleCompleted,
  onStartRename,
  onRequestDelete,
}: TaskRowLineProps) {
  const { name, isRunning } = task;
  return (
    <div className="flex items-center justify-between gap-3">
      <div className="flex min-w-0 items-center gap-2.5">
        {showHandle && <DragHandle name={name} />}
        {isRunning && (
          <span aria-hidden data-slot="running-dot" className="size-2 shrink-0 rounded-full bg-emerald-500" />
        )}
        <span
          data-slot="task-name"
          className={cn("truncate font-medium", task.completed && "text-muted-foreground line-through")}
        >
          {name}
        </span>
      </div>
      <div className="flex shrink-0 items-center gap-1.5">
        <TaskTime
          task={task}
          className={cn(
            "mr-1 font-mono text-xs tabular-nums",
            isRunning ? "font-semibold text-emerald-600 dark:text-emerald-400" : "text-muted-foreground",
          )}
        />
        {onToggleRunning && !task.completed && (
          <Button
            type="button"
            variant={isRunning ? "default" : "ghost"}
            size="icon-sm"
            aria-label={isRunning ? `Pause timer for ${name}` : `Play timer for ${name}`}
            title={isRunning ? "Pause timer" : "Play timer"}
            onClick={() => onToggleRunning(task.id)}
          >
            {isRunning ? <PauseIcon className="size-3.5" aria-hidden /> : <PlayIcon className="size-3.5" aria-hidden />}
          </Button>
        )}
        <Button
          type="button"
          variant="ghost"
          size="icon-sm"
          aria-label={`Rename ${name}`}
          title="Rename task"
          onClick={onStartRename}
          className="text-muted-foreground hover:text-foreground"
        >
          <RenameIcon className="size-3.5" aria-hidden />
        </Button>
        <Button
          type="button"
          variant="ghost"
          size="icon-sm"
          aria-label={`Delete ${name}`}
          title="Delete task"
          onClick={() => onRequestDelete(task)}
          className="text-muted-foreground hover:text-destructive"
        >
          <TrashIcon className="size-3.5" aria-hidden />
        </Button>
        <CompletionCheckbox task={task} onToggleCompleted={onToggleCompleted} />
      </div>
    </div>
  );
}
