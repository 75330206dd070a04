import { useCallback, useMemo } from "react";
import { nameTakenOn, unfinishedBefore } from "../../domain/carry";
import type { DateKey, Task } from "../../domain/task";
import { useTaskActions, useTaskState } from "../../state/useTasks";
import type { MoveChoice } from "../shared/RowMenu";

/**
 * The row menu's move to today on an earlier day: which of the shown day's
 * tasks are unfinished, and the move itself.
 */
export function useMoveToToday(selectedDate: DateKey, today: DateKey) {
  const tasks = useTaskState("tasks");
  const { moveToToday } = useTaskActions();
  const choices = useMemo(() => {
    const shown = unfinishedBefore(tasks, today).filter((task) => task.date === selectedDate);
    return new Map<string, MoveChoice>(
      shown.map((task) => [task.id, nameTakenOn(tasks, task.name, today) ? "taken" : "ready"]),
    );
  }, [tasks, selectedDate, today]);
  const move = useCallback((task: Task) => void moveToToday([task.id], today), [moveToToday, today]);
  return { choices, move };
}
