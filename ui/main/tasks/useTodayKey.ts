import { useEffect, useState } from "react";
import { todayKey } from "../../store/dates";
import type { DateKey } from "../../store/task";
import { msUntilNextDay } from "./dayChange";

/**
 * Today's DateKey, re-drawing its user when the day changes. The window
 * lives in the tray for days; without this, "Today" would keep naming the
 * date the view last drew on until something else re-drew it. One timeout
 * per day, nothing periodic.
 */
export function useTodayKey(): DateKey {
  // A fresh object each time, so a timeout that fires a little early still
  // re-runs the effect and schedules the next one.
  const [day, setDay] = useState(() => ({ key: todayKey() }));
  useEffect(() => {
    const handle = window.setTimeout(() => setDay({ key: todayKey() }), msUntilNextDay(new Date()) + 50);
    return () => window.clearTimeout(handle);
  }, [day]);
  return day.key;
}
