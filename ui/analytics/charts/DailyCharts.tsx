import { memo } from "react";
import { toHoursSeries } from "../compute";
import type { DayStat } from "../types";
import { TasksChart } from "./TasksChart";
import { TimeChart } from "./TimeChart";

function sameStats(a: readonly DayStat[], b: readonly DayStat[]): boolean {
  return (
    a.length === b.length &&
    a.every(
      (day, i) =>
        day.dateKey === b[i].dateKey &&
        day.totalSeconds === b[i].totalSeconds &&
        day.completedCount === b[i].completedCount &&
        day.pendingCount === b[i].pendingCount,
    )
  );
}

/**
 * The per-day series of the chosen window: one column, two from 768 px. The
 * figures are computed afresh at every clock tick; the charts are drawn again
 * only when one of them changed, as they do while a task of the window runs.
 */
export const DailyCharts = memo(function DailyCharts({ dailyStats }: { dailyStats: DayStat[] }) {
  return (
    <div data-slot="daily-charts" className="grid grid-cols-1 gap-4 md:grid-cols-2">
      <TimeChart data={toHoursSeries(dailyStats)} />
      <TasksChart data={dailyStats} />
    </div>
  );
}, (before, after) => sameStats(before.dailyStats, after.dailyStats));
