import { memo } from "react";
import { Bar, BarChart, CartesianGrid, Legend, Tooltip, XAxis, YAxis } from "recharts";
import type { DayStat } from "../../../domain/analytics/types";
import { ChartCard } from "./ChartCard";
import { ChartContainer } from "./ChartContainer";
import { ChartLegendRow } from "./ChartLegendRow";
import { ChartTooltipBox } from "./ChartTooltipBox";
import { tasksChartConfig } from "./chartConfig";
import { useTooltipAway } from "./useTooltipAway";

function sameCounts(a: readonly DayStat[], b: readonly DayStat[]): boolean {
  return (
    a.length === b.length &&
    a.every(
      (day, i) =>
        day.dateKey === b[i].dateKey &&
        day.completedCount === b[i].completedCount &&
        day.pendingCount === b[i].pendingCount,
    )
  );
}

/**
 * Completed is declared first so that it sits at the bottom of the stack and leads the tooltip.
 * The counts do not change with the clock, so a tick never draws this chart again.
 */
export const TasksChart = memo(
  function TasksChart({ data }: { data: DayStat[] }) {
    const tooltip = useTooltipAway();
    return (
      <ChartCard title="Daily Tasks" description="Completed vs pending tasks per day">
        <ChartContainer config={tasksChartConfig} className="h-48 w-full" {...tooltip.handlers}>
          <BarChart accessibilityLayer aria-label="Daily Tasks, bar chart" data={data}>
            <CartesianGrid vertical={false} />
            <XAxis dataKey="label" tickLine={false} axisLine={false} tickMargin={8} />
            <YAxis tickLine={false} axisLine={false} width={28} allowDecimals={false} />
            <Tooltip active={tooltip.active} content={<ChartTooltipBox />} />
            <Legend content={<ChartLegendRow />} />
            <Bar dataKey="completedCount" stackId="tasks" fill="var(--color-completedCount)" radius={[0, 0, 4, 4]} />
            <Bar dataKey="pendingCount" stackId="tasks" fill="var(--color-pendingCount)" radius={[4, 4, 0, 0]} />
          </BarChart>
        </ChartContainer>
      </ChartCard>
    );
  },
  (before, after) => sameCounts(before.data, after.data),
);
