import { useContext, useEffect } from "react";
import { todayKey } from "../domain/dates";
import { invoke } from "../platform/invoke";
import { ACTION_EVENT, performPageAction, readPageAction } from "../state/pageActions";
import { TaskStoreContext } from "../state/TasksProvider";
import { useTaskActions } from "../state/useTasks";

const ADD_FIELD = "[data-slot=add-task-form] input";

/**
 * Takes the shell's actions (the command line, the bus, the desktop's) in the
 * main window and answers those it waits for. "add" without a name is the
 * desktop's "New Task": today's list, with its add field focused.
 */
export function usePageActions(showTasks: () => void): void {
  const store = useContext(TaskStoreContext);
  const { setSelectedDate } = useTaskActions();
  useEffect(() => {
    if (!store) return;
    const onAction = (event: Event) => {
      const action = readPageAction((event as CustomEvent).detail);
      if (!action) return;
      // Read at the action: a window hidden across midnight has not moved its today on yet.
      const now = new Date();
      const result = performPageAction(store, action, now);
      if (action.action === "add" && action.name === undefined) {
        setSelectedDate(todayKey(now));
        showTasks();
        requestAnimationFrame(() => document.querySelector<HTMLInputElement>(ADD_FIELD)?.focus());
      }
      if (action.id === undefined) return;
      const answer = result.success ? { id: action.id, ok: true } : { id: action.id, ok: false, error: result.error };
      invoke("answer_action", answer).catch(() => {});
    };
    window.addEventListener(ACTION_EVENT, onAction);
    return () => window.removeEventListener(ACTION_EVENT, onAction);
  }, [store, setSelectedDate, showTasks]);
}
