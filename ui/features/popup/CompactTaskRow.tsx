import { memo, useState } from "react";
import { RepeatMark } from "../shared/RepeatMark";
import { cn } from "../../kit/cn";
import type { Task } from "../../domain/task";
import { EstimateEditor } from "../shared/EstimateEditor";
import { EstimateLine } from "../shared/EstimateLine";
import { RenameEditor } from "../shared/RenameEditor";
import type { RowActions } from "../shared/rowActions";
import { RowButtons } from "../shared/RowButtons";
import { RowMenu } from "../shared/RowMenu";
import { RunningOnDevice } from "../shared/RunningOnDevice";
import { TaskTime } from "../shared/TaskTime";
import { rowCardClass, rowRunningClass } from "../shared/rowLook";

export interface CompactTaskRowProps extends Required<RowActions> {
  task: Task;
}

/** The popup's denser row: name above time, small buttons, no handle and no motion. */
export const CompactTaskRow = memo(function CompactTaskRow({
  task,
  onRename,
  onSetEstimate,
  onSetRepeat,
  ...buttonActions
}: CompactTaskRowProps) {
  const [editing, setEditing] = useState<"name" | "estimate" | null>(null);
  const done = () => setEditing(null);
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
      {editing === "name" ? (
        <RenameEditor taskId={task.id} initialName={name} onRename={onRename} onDone={done} />
      ) : editing === "estimate" ? (
        <EstimateEditor task={task} onSetEstimate={onSetEstimate} onDone={done} />
      ) : (
        // Wraps the buttons under the name when the popup is too narrow for both (large text).
        <div className="flex flex-wrap items-center justify-between gap-2">
          <div className="flex min-w-16 flex-1 flex-col">
            <div className="flex min-w-0 items-center gap-1.5">
              <span
                data-slot="task-name"
                data-tooltip={name}
                data-tooltip-truncated
                className="truncate text-xs font-medium"
              >
                {name}
              </span>
              <RepeatMark task={task} className="size-3" />
            </div>
            <TaskTime task={task} className="font-mono text-[11px] text-muted-foreground tabular-nums" />
            {/* A line of its own: beside the time the buttons would leave no room for the name. */}
            {isRunning && <RunningOnDevice taskId={task.id} className="text-[11px]" />}
            <EstimateLine task={task} className="mt-1" />
          </div>
          <RowButtons
            task={task}
            look="compact"
            onStartRename={() => setEditing("name")}
            onStartEstimate={() => setEditing("estimate")}
            menu={<RowMenu task={task} onSetRepeat={onSetRepeat} look="compact" />}
            {...buttonActions}
          />
        </div>
      )}
    </li>
  );
});
