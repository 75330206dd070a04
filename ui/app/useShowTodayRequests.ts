import { useCallback } from "react";
import { todayKey } from "../domain/dates";
import { SHOW_TODAY_KEY } from "../state/showToday";
import { useStorageNotice } from "../state/useStoredValue";
import { useTaskActions } from "../state/useTasks";

/** Shows today's tasks when the popup asks (its "Open Vorla"); `showTasks` brings the Tasks tab forward. */
export function useShowTodayRequests(showTasks: () => void): void {
  const { setSelectedDate } = useTaskActions();
  const onRequest = useCallback(
    (text: string | null) => {
      if (text === null) return;
      // Read at the request: a window hidden across midnight has not moved its today on yet.
      setSelectedDate(todayKey(new Date()));
      showTasks();
    },
    [setSelectedDate, showTasks],
  );
  useStorageNotice(SHOW_TODAY_KEY, onRequest);
}
