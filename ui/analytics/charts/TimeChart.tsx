import { memo } from "react";
import { Bar, BarChart, CartesianGrid, Tooltip, XAxis, YAxis, type TooltipPayloadEntry } from "recharts";
import { formatDuration } from "../../store/time";
import type { HoursPoint } from "../types";
import { ChartCard } from "./ChartCard";
import { ChartContainer } from "./ChartContainer";
import { ChartTooltipBox } from "./ChartTooltipBox";
import { timeChartConfig } from "./chartConfig";
import { useGrowOnNewDays } from "./useGrowOnNewDays";
import { useTooltipAway } from "./useTooltipAway";

/** The bar height is rounded hours; the tooltip shows the exact tracked seconds instead. */
export function timeTooltipRow(entry: TooltipPayloadEntry) {
  const point: Partial<HoursPoint> | undefined = entry.payload;
  return <span className="font-mono font-medium tabular-nums">{formatDuration(point?.totalSeconds ?? 0)}</span>;
}

function samePoints(a: readonly HoursPoint[], b: readonly HoursPoint[]): boolean {
  return (
    a.length === b.length &&
    a.every((point, i) => point.label === b[i].label && point.totalSeconds === b[i].totalSeconds)
  );
}

/**
 * Drawn again only when a day's time changed, as it does each second while a task of the window runs (the
 * tooltip's exact time follows); the bars grow when the days are new, not on those ticks.
 */
export const TimeChart = memo(
  function TimeChart({ data }: { data: HoursPoint[] }) {
    const tooltip = useTooltipAway();
    const grow = useGrowOnNewDays(data.map((point) => point.label).join());
    return (
      <ChartCard title="Daily Time Spent" description="Hours tracked per day">
        <ChartContainer config={timeChartConfig} className="h-48 w-full" {...tooltip.handlers}>
          <BarChart accessibilityLayer aria-label="Daily Time Spent, bar chart" data={data}>
            <CartesianGrid vertical={false} />
            <XAxis dataKey="label" tickLine={false} axisLine={false} tickMargin={8} />
            <YAxis tickLine={false} axisLine={false} width={32} />
            <Tooltip active={tooltip.active} content={<ChartTooltipBox formatter={timeTooltipRow} />} />
            <Bar dataKey="hours" fill="var(--color-hours)" radius={[6, 6, 0, 0]} isAnimationActive={grow} />
          </BarChart>
        </ChartContainer>
      </ChartCard>
    );
  },
  (before, after) => samePoints(before.data, after.data),
);
