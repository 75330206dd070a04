import { toHoursSeries } from "../../../domain/analytics/compute";
import type { DayStat } from "../../../domain/analytics/types";
import { TasksChart } from "./TasksChart";
import { TimeChart } from "./TimeChart";

/** The per-day series of the chosen window: one column, two from 768 px. */
export function DailyCharts({ dailyStats }: { dailyStats: DayStat[] }) {
  return (
    <div data-slot="daily-charts" className="grid grid-cols-1 gap-4 md:grid-cols-2">
      <TimeChart data={toHoursSeries(dailyStats)} />
      <TasksChart data={dailyStats} />
    </div>
  );
}
