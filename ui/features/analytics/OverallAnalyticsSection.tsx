import { useState } from "react";
import { CircleCheckIcon, ClockIcon, ListChecksIcon } from "../../kit/icons";
import { parseDateKey } from "../../domain/dates";
import type { DateKey } from "../../domain/task";
import { formatDuration } from "../../domain/time";
import { useToday } from "../../state/useToday";
import { useTaskState } from "../../state/useTasks";
import { DailyCharts } from "./charts/DailyCharts";
import { daysAgoKey, summarizeRange } from "../../domain/analytics/compute";
import { summarizeEstimates } from "../../domain/analytics/estimates";
import { EstimatesCard } from "./EstimatesCard";
import { PeriodSwitch } from "./PeriodSwitch";
import { ExportWindowButton } from "./ExportWindowButton";
import { RangePicker } from "./RangePicker";
import { SectionHeading } from "./SectionHeading";
import { StatTile, StatTiles } from "./StatTile";
import type { AnalyticsPeriod } from "../../domain/analytics/types";

interface DayWindow {
  start: DateKey;
  end: DateKey;
}

/** The window of days for a period; a custom period keeps the window it has. */
function windowFor(period: AnalyticsPeriod, current: DayWindow, today: DateKey): DayWindow {
  if (period === "today") return { start: today, end: today };
  if (period === "last7") return { start: daysAgoKey(6, parseDateKey(today)), end: today };
  return current;
}

/**
 * Totals and daily charts over a window of days. The window is fixed when it
 * is set: it does not move at midnight while the section stays shown.
 */
export function OverallAnalyticsSection() {
  const tasks = useTaskState("tasks");
  const currentTimeMs = useTaskState("currentTimeMs");
  const [period, setPeriod] = useState<AnalyticsPeriod>("today");
  const today = useToday();
  const [range, setRange] = useState<DayWindow>(() => windowFor("today", { start: "", end: "" }, today));
  const summary = summarizeRange(tasks, range.start, range.end, currentTimeMs);

  const choose = (next: AnalyticsPeriod) => {
    setPeriod(next);
    setRange((current) => windowFor(next, current, today));
  };

  return (
    <section aria-labelledby="overall-analytics-heading" className="flex flex-col gap-5">
      <div className="flex flex-wrap items-center justify-between gap-3">
        <SectionHeading id="overall-analytics-heading">Overall Analytics</SectionHeading>
        <div className="flex items-center gap-2">
          <PeriodSwitch period={period} onChoose={choose} />
          <ExportWindowButton start={range.start} end={range.end} today={today} />
        </div>
      </div>
      {period === "custom" && (
        <div>
          <RangePicker
            today={today}
            startDate={range.start}
            endDate={range.end}
            onChangeRange={(start, end) => setRange({ start, end })}
          />
        </div>
      )}
      <StatTiles>
        <StatTile label="Total Time" value={formatDuration(summary.totalSeconds)} icon={ClockIcon} mono />
        <StatTile label="Completed" value={String(summary.completedCount)} icon={CircleCheckIcon} />
        <StatTile label="Pending" value={String(summary.pendingCount)} icon={ListChecksIcon} />
      </StatTiles>
      <EstimatesCard summary={summarizeEstimates(tasks, range.start, range.end, currentTimeMs)} />
      <DailyCharts dailyStats={summary.dailyStats} />
    </section>
  );
}
