import { memo, useState, type Ref } from "react";
import { m, useIsPresent } from "motion/react";
import { cn } from "../../kit/cn";
import type { Task } from "../../domain/task";
import { EstimateEditor } from "../shared/EstimateEditor";
import { RenameEditor } from "../shared/RenameEditor";
import type { RowActions } from "../shared/rowActions";
import { TaskRowLine } from "./TaskRowLine";
import { rowCardClass, rowLiftedClass, rowMotion, rowRunningClass } from "../shared/rowLook";
import { REORDER_HELP_ID } from "./reorderModel";
import type { MoveChoice } from "../shared/RowMenu";

export interface TaskRowProps extends RowActions {
  task: Task;
  /** The row is an item of the reorderable pending list and shows the drag handle. */
  allowReorder?: boolean;
  /** Set by the reorderable list: whether Tab reaches the row itself. */
  tabIndex?: number;
  /** Set by the reorderable list while the row is dragged or held from the keyboard. */
  lifted?: boolean;
  ref?: Ref<HTMLLIElement>;
  /** Set for an unfinished task of an earlier day: whether it can move to today. */
  moveChoice?: MoveChoice;
  onMoveToToday?: (task: Task) => void;
}

/**
 * One task of the main window's lists, drawn as a card. It re-draws only when
 * its own inputs change; the running time re-draws itself on each tick.
 */
export const TaskRow = memo(function TaskRow({
  task,
  onToggleRunning,
  onToggleCompleted,
  onRename,
  onSetEstimate,
  onRequestDelete,
  onSetRepeat,
  allowReorder = false,
  tabIndex,
  lifted = false,
  ref,
  moveChoice,
  onMoveToToday,
}: TaskRowProps) {
  const [editing, setEditing] = useState<"name" | "estimate" | null>(null);
  const done = () => setEditing(null);
  // A row fading out of its list takes no more clicks or focus.
  const leaving = !useIsPresent();

  return (
    <m.li
      ref={ref}
      data-slot="task-row"
      data-task-id={task.id}
      // The task's name, not the row's whole text, whose time changes every second.
      aria-label={task.name}
      // Focused from the keyboard, the row shows its name whole when the line cuts it.
      data-tooltip-from="[data-slot=task-name]"
      data-running={task.isRunning || undefined}
      data-lifted={lifted || undefined}
      data-exiting={leaving || undefined}
      inert={leaving}
      tabIndex={tabIndex}
      aria-describedby={allowReorder ? REORDER_HELP_ID : undefined}
      className={cn(rowCardClass, "px-4 py-3 select-none", task.isRunning && rowRunningClass, rowLiftedClass)}
      {...rowMotion}
    >
      {editing === "name" ? (
        <RenameEditor taskId={task.id} initialName={task.name} onRename={onRename} onDone={done} />
      ) : editing === "estimate" ? (
        <EstimateEditor task={task} onSetEstimate={onSetEstimate} onDone={done} />
      ) : (
        <TaskRowLine
          task={task}
          showHandle={allowReorder}
          onToggleRunning={onToggleRunning}
          onToggleCompleted={onToggleCompleted}
          onStartRename={() => setEditing("name")}
          onStartEstimate={() => setEditing("estimate")}
          onRequestDelete={onRequestDelete}
          onSetRepeat={onSetRepeat}
          moveChoice={moveChoice}
          onMoveToToday={onMoveToToday}
        />
      )}
    </m.li>
  );
});
