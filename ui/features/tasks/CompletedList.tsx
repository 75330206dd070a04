import { useIsPresent } from "motion/react";
import type { TaskList } from "../../domain/task";
import type { RowActions } from "../shared/rowActions";
import { DateTaskList } from "./DateTaskList";
import { TaskRow } from "./TaskRow";
import { useListFocus } from "../shared/listFocus";

interface CompletedListProps extends Omit<RowActions, "onToggleRunning"> {
  tasks: TaskList;
}

/** One date's completed tasks: no timer, no handle, not reorderable. Leaves and enters whole on a date change. */
export function CompletedList({ tasks, ...rowActions }: CompletedListProps) {
  const leaving = !useIsPresent();
  const listRef = useListFocus();
  return (
    <DateTaskList label="Completed tasks" slot="completed-list" leaving={leaving} listRef={listRef}>
      {tasks.map((task) => (
        <TaskRow key={task.id} task={task} {...rowActions} />
      ))}
    </DateTaskList>
  );
}
