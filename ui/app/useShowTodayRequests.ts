import { useEffect } from "react";
import { todayKey } from "../domain/dates";
import { SHOW_TODAY_KEY } from "../state/showToday";
import { useTaskActions } from "../state/useTasks";

/** Shows today's tasks when the popup asks (its "Open Vorla"); `showTasks` brings the Tasks tab forward. */
export function useShowTodayRequests(showTasks: () => void): void {
  const { setSelectedDate } = useTaskActions();
  useEffect(() => {
    const onStorage = (event: StorageEvent) => {
      if (event.key !== SHOW_TODAY_KEY || event.newValue === null) return;
      // Read at the request: a window hidden across midnight has not moved its today on yet.
      setSelectedDate(todayKey(new Date()));
      showTasks();
    };
    window.addEventListener("storage", onStorage);
    return () => window.removeEventListener("storage", onStorage);
  }, [setSelectedDate, showTasks]);
}
