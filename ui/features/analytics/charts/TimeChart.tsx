import { createContext, memo, useContext, useState } from "react";
import { Bar, BarChart, CartesianGrid, Tooltip, XAxis, YAxis, type TooltipPayloadEntry } from "recharts";
import { TickingText } from "../../../kit/ticking-text";
import { formatDuration } from "../../../domain/time";
import type { HoursPoint } from "../../../domain/analytics/types";
import { ChartCard } from "./ChartCard";
import { ChartContainer } from "./ChartContainer";
import { ChartTooltipBox } from "./ChartTooltipBox";
import { timeChartConfig } from "./chartConfig";
import { useGrowOnNewDays } from "./useGrowOnNewDays";
import { useTooltipAway } from "./useTooltipAway";

/** Each day's exact seconds by label, fresher than the drawn series while a task runs. */
const ExactSeconds = createContext<ReadonlyMap<string, number>>(new Map());

function ExactTime({ point }: { point?: Partial<HoursPoint> }) {
  const exact = useContext(ExactSeconds);
  const seconds = (point?.label !== undefined ? exact.get(point.label) : undefined) ?? point?.totalSeconds ?? 0;
  return (
    <span className="font-mono font-medium tabular-nums">
      <TickingText text={formatDuration(seconds)} />
    </span>
  );
}

/** The bar height is rounded hours; the tooltip shows the exact tracked seconds instead. */
export function timeTooltipRow(entry: TooltipPayloadEntry) {
  return <ExactTime point={entry.payload as Partial<HoursPoint> | undefined} />;
}

function same(a: readonly HoursPoint[], b: readonly HoursPoint[], key: "hours" | "totalSeconds"): boolean {
  return a.length === b.length && a.every((point, i) => point.label === b[i].label && point[key] === b[i][key]);
}

/**
 * The series as last drawn while the bars it draws are unchanged: recharts
 * draws a new series from scratch, so a tick's new seconds must not reach it.
 */
function useDrawnSeries(data: HoursPoint[]): HoursPoint[] {
  const [drawn, setDrawn] = useState(data);
  const unchanged = same(drawn, data, "hours");
  if (!unchanged) setDrawn(data);
  return unchanged ? drawn : data;
}

/**
 * Rendered again when a day's time changed, as it does each second while a task of the window runs, so
 * that the tooltip's exact time follows; the bars are drawn again only when their rounded hours change,
 * and they grow only when the days are new.
 */
export const TimeChart = memo(
  function TimeChart({ data }: { data: HoursPoint[] }) {
    const tooltip = useTooltipAway();
    const drawn = useDrawnSeries(data);
    const grow = useGrowOnNewDays(data.map((point) => point.label).join());
    const exact = new Map(data.map((point) => [point.label, point.totalSeconds]));
    return (
      <ExactSeconds.Provider value={exact}>
        <ChartCard title="Daily Time Spent" description="Hours tracked per day">
          <ChartContainer config={timeChartConfig} className="h-48 w-full" {...tooltip.handlers}>
            <BarChart accessibilityLayer aria-label="Daily Time Spent, bar chart" data={drawn}>
              <CartesianGrid vertical={false} />
              <XAxis dataKey="label" tickLine={false} axisLine={false} tickMargin={8} />
              <YAxis tickLine={false} axisLine={false} width={32} />
              <Tooltip active={tooltip.active} content={<ChartTooltipBox formatter={timeTooltipRow} />} />
              <Bar dataKey="hours" fill="var(--color-hours)" radius={[6, 6, 0, 0]} isAnimationActive={grow} />
            </BarChart>
          </ChartContainer>
        </ChartCard>
      </ExactSeconds.Provider>
    );
  },
  (before, after) => same(before.data, after.data, "totalSeconds"),
);
