import { CircleCheckIcon, ClockIcon, ListChecksIcon } from "../../kit/icons";
import { formatDuration } from "../../domain/time";
import { useTaskState } from "../../state/useTasks";
import { useToday } from "../../state/useToday";
import { summarizeToday } from "../../domain/analytics/compute";
import { LoadSampleButton } from "./LoadSampleButton";
import { SectionHeading } from "./SectionHeading";
import { StatTile, StatTiles } from "./StatTile";
import { TasksBreakdownCard } from "./TasksBreakdownCard";
import { UtilizationCard } from "./UtilizationCard";
import { GoalCard } from "./GoalCard";
import { useDailyGoal } from "../../state/DailyGoalProvider";

/** Today's counts, tracked time, share of the day and per-task times. */
export function TodaySummarySection() {
  const tasks = useTaskState("tasks");
  const currentTimeMs = useTaskState("currentTimeMs");
  const summary = summarizeToday(tasks, useToday(), currentTimeMs);
  const totalTime = formatDuration(summary.totalSeconds);
  const { goal } = useDailyGoal();

  return (
    <section aria-labelledby="today-summary-heading" className="flex flex-col gap-5">
      <div className="flex items-center justify-between gap-3">
        <SectionHeading id="today-summary-heading">Today's Summary</SectionHeading>
        <LoadSampleButton />
      </div>
      <StatTiles>
        <StatTile label="Completed" value={String(summary.completedItems.length)} icon={CircleCheckIcon} />
        <StatTile label="Pending" value={String(summary.pendingItems.length)} icon={ListChecksIcon} />
        <StatTile label="Total Time" value={totalTime} icon={ClockIcon} mono />
      </StatTiles>
      {goal !== null && <GoalCard trackedSeconds={summary.totalSeconds} hours={goal.hours} />}
      <UtilizationCard totalSeconds={summary.totalSeconds} />
      <TasksBreakdownCard
        pendingItems={summary.pendingItems}
        completedItems={summary.completedItems}
        formattedTotalTime={totalTime}
      />
    </section>
  );
}
