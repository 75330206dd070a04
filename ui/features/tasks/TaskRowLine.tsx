import { cn } from "../../kit/cn";
import { RepeatMark } from "../shared/RepeatMark";
import type { Task } from "../../domain/task";
import { DragHandle } from "./DragHandle";
import type { RowActions } from "../shared/rowActions";
import { RowButtons } from "../shared/RowButtons";
import { EstimateLine } from "../shared/EstimateLine";
import { RowMenu, type MoveChoice } from "../shared/RowMenu";
import { TaskTime } from "../shared/TaskTime";
import { RunningOnDevice } from "../shared/RunningOnDevice";

interface TaskRowLineProps extends Omit<RowActions, "onRename" | "onSetEstimate"> {
  task: Task;
  /** In the reorderable list: a press on the handle starts the list's drag of the row. */
  showHandle: boolean;
  onStartRename: () => void;
  onStartEstimate: () => void;
  /** Set for an unfinished task of an earlier day, with the move to today. */
  moveChoice?: MoveChoice;
  onMoveToToday?: (task: Task) => void;
}

/** A main-window row's content while no editor is open in it. */
export function TaskRowLine({
  task,
  showHandle,
  moveChoice,
  onMoveToToday,
  onSetRepeat,
  ...buttonActions
}: TaskRowLineProps) {
  const { name, isRunning } = task;
  const menu = onSetRepeat && (
    <RowMenu task={task} onSetRepeat={onSetRepeat} moveChoice={moveChoice} onMoveToToday={onMoveToToday} />
  );
  return (
    <div className="flex items-center justify-between gap-3">
      <div className="flex min-w-0 items-center gap-2.5">
        {showHandle && <DragHandle name={name} />}
        {isRunning && (
          <span aria-hidden data-slot="running-dot" className="size-2 shrink-0 rounded-full bg-emerald-500" />
        )}
        <div className="flex min-w-0 flex-col gap-1">
          <div className="flex min-w-0 items-center gap-2.5">
            <span
              data-slot="task-name"
              data-tooltip={name}
              data-tooltip-truncated
              className={cn("truncate font-medium", task.completed && "text-muted-foreground line-through")}
            >
              {name}
            </span>
            <RepeatMark task={task} className="size-3.5" />
          </div>
          <EstimateLine task={task} />
          {isRunning && <RunningOnDevice taskId={task.id} />}
        </div>
      </div>
      <RowButtons task={task} look="regular" menu={menu} {...buttonActions}>
        <TaskTime
          task={task}
          className={cn(
            "mr-1 font-mono text-xs tabular-nums",
            isRunning ? "font-semibold text-emerald-600 dark:text-emerald-400" : "text-muted-foreground",
          )}
        />
      </RowButtons>
    </div>
  );
}
