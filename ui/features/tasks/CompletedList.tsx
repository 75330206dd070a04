import { AnimatePresence, m, useIsPresent } from "motion/react";
import type { TaskList } from "../../domain/task";
import type { RowActions } from "../shared/rowActions";
import { TaskRow } from "./TaskRow";
import { rowMotion } from "../shared/rowLook";
import { useListFocus } from "../shared/listFocus";

interface CompletedListProps extends Omit<RowActions, "onToggleRunning"> {
  tasks: TaskList;
}

/** One date's completed tasks: no timer, no handle, not reorderable. Leaves and enters whole on a date change. */
export function CompletedList({ tasks, ...rowActions }: CompletedListProps) {
  const leaving = !useIsPresent();
  const listRef = useListFocus();
  return (
    <m.ul
      ref={listRef}
      // WebKitGTK drops the list role of a list drawn without bullets.
      role="list"
      aria-label="Completed tasks"
      data-slot="completed-list"
      data-exiting={leaving || undefined}
      inert={leaving}
      {...rowMotion}
      className="relative flex flex-col gap-2"
    >
      {/* presenceAffectsLayout off: otherwise each row re-draws whenever the list does. */}
      <AnimatePresence initial={false} mode="popLayout" presenceAffectsLayout={false}>
        {tasks.map((task) => (
          <TaskRow key={task.id} task={task} {...rowActions} />
        ))}
      </AnimatePresence>
    </m.ul>
  );
}
