import { useContext, useSyncExternalStore } from "react";
import type { TaskStore, TaskStoreState } from "./taskStore";
import { TaskStoreContext } from "./TasksProvider";

function useStore(): TaskStore {
  const store = useContext(TaskStoreContext);
  if (!store) throw new Error("The task hooks must be used inside a TasksProvider");
  return store;
}

/**
 * One field of the store's state. A view re-draws only when that field
 * changes, so a clock tick re-draws only what reads `currentTimeMs`.
 */
export function useTaskState<K extends keyof TaskStoreState>(field: K): TaskStoreState[K] {
  const store = useStore();
  return useSyncExternalStore(store.subscribe, () => store.getState()[field]);
}

/** The store's operations; they never change identity. */
export function useTaskActions() {
  const store = useStore();
  return {
    setSelectedDate: store.setSelectedDate,
    addTask: store.addTask,
    renameTask: store.renameTask,
    setTaskEstimate: store.setTaskEstimate,
    setDailyGoal: store.setDailyGoal,
    toggleTaskRunning: store.toggleTaskRunning,
    toggleTaskCompleted: store.toggleTaskCompleted,
    deleteTask: store.deleteTask,
    reorderPendingTasks: store.reorderPendingTasks,
    moveToToday: store.moveToToday,
    setRepeat: store.setRepeat,
    loadSampleData: store.loadSampleData,
    clearAllTasks: store.clearAllTasks,
    replaceAll: store.replaceAll,
    undo: store.undo,
    dismissUndo: store.dismissUndo,
    askAway: store.askAway,
    askAboutClosedTime: store.askAboutClosedTime,
    answerAway: store.answerAway,
    onClockGap: store.onClockGap,
    takeBreak: store.takeBreak,
    endBreak: store.endBreak,
    paceChanged: store.paceChanged,
  };
}
