import { ListChecksIcon } from "../../kit/icons";
import type { Task, TaskList } from "../../domain/task";
import { useTaskActions } from "../../state/useTasks";
import { CompactTaskRow } from "./CompactTaskRow";
import { useListFocus } from "../shared/listFocus";

interface PopupTaskListProps {
  tasks: TaskList;
  onRequestDelete: (task: Task) => void;
}

export function PopupTaskList({ tasks, onRequestDelete }: PopupTaskListProps) {
  const { toggleTaskRunning, toggleTaskCompleted, renameTask, setTaskEstimate, setRepeat } = useTaskActions();
  const listRef = useListFocus();
  if (tasks.length === 0) {
    return (
      <div data-slot="popup-empty" className="flex flex-1 flex-col items-center justify-center p-4 text-center">
        <ListChecksIcon className="size-6 text-muted-foreground" aria-hidden />
        <p className="mt-2 text-xs font-medium text-foreground">No pending tasks for today</p>
      </div>
    );
  }
  return (
    <ul ref={listRef} role="list" aria-label="Today's pending tasks" className="flex flex-col gap-2">
      {tasks.map((task) => (
        <CompactTaskRow
          key={task.id}
          task={task}
          onToggleRunning={toggleTaskRunning}
          onToggleCompleted={toggleTaskCompleted}
          onRename={renameTask}
          onSetEstimate={setTaskEstimate}
          onSetRepeat={setRepeat}
          onRequestDelete={onRequestDelete}
        />
      ))}
    </ul>
  );
}
