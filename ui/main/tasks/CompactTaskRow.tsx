import { memo, useState } from "react";
import { Button } from "../../kit/button";
import { cn } from "../../kit/cn";
import { PauseIcon, PlayIcon, RenameIcon, TrashIcon } from "../../kit/icons";
import type { OperationResult } from "../../store/operations";
import type { Task } from "../../store/task";
import { CompletionCheckbox } from "./CompletionCheckbox";
import { RenameEditor } from "./RenameEditor";
import { TaskTime } from "./TaskTime";
import { rowCardClass, rowRunningClass } from "./rowLook";

export interface CompactTaskRowProps {
  task: Task;
  /** Always shown; the store ignores it for a completed task. */
  onToggleRunning: (id: string) => void;
  onToggleCompleted: (id: string) => void;
  onRename: (id: string, name: string) => OperationResult;
  onRequestDelete: (task: Task) => void;
}

/** The popup's denser row: name above time, small buttons, no handle and no motion. */
export const CompactTaskRow = memo(function CompactTaskRow({
  task,
  onToggleRunning,
  onToggleCompleted,
  onRename,
  onRequestDelete,
}: CompactTaskRowProps) {
  const [editing, setEditing] = useState(false);
  const { name, isRunning } = task;
  return (
    <li
      data-slot="compact-task-row"
      data-task-id={task.id}
      // The task's name, not the row's whole text, whose time changes every second.
      aria-label={task.name}
      data-running={isRunning || undefined}
      className={cn(rowCardClass, "px-3 py-2.5", isRunning && rowRunningClass)}
    >
      {editing ? (
        <RenameEditor taskId={task.id} initialName={name} onRename={onRename} onDone={() => setEditing(false)} />
      ) : (
        // Wraps the buttons under the name when the popup is too narrow for both (large text).
        <div className="flex flex-wrap items-center justify-between gap-2">
          <div className="flex min-w-16 flex-1 flex-col">
            <span data-slot="task-name" className="truncate text-xs font-medium">
              {name}
            </span>
            <TaskTime task={task} className="font-mono text-[11px] text-muted-foreground tabular-nums" />
          </div>
          <div className="flex shrink-0 items-center gap-0.5">
            <Button
              type="button"
              variant={isRunning ? "default" : "ghost"}
              size="icon-xs"
              aria-label={isRunning ? `Pause ${name}` : `Play ${name}`}
              title={isRunning ? "Pause" : "Play"}
              onClick={() => onToggleRunning(task.id)}
            >
              {isRunning ? <PauseIcon className="size-3" aria-hidden /> : <PlayIcon className="size-3" aria-hidden />}
            </Button>
            <Button
              type="button"
              variant="ghost"
              size="icon-xs"
              aria-label={`Rename ${name}`}
              title="Rename"
              onClick={() => setEditing(true)}
            >
              <RenameIcon className="size-3" aria-hidden />
            </Button>
            <Button
              type="button"
              variant="ghost"
              size="icon-xs"
              aria-label={`Delete ${name}`}
              title="Delete"
              onClick={() => onRequestDelete(task)}
              className="text-muted-foreground hover:text-destructive"
            >
              <TrashIcon className="size-3" aria-hidden />
            </Button>
            <CompletionCheckbox task={task} onToggleCompleted={onToggleCompleted} />
          </div>
        </div>
      )}
    </li>
  );
});
