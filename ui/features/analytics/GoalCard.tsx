import { memo } from "react";
import { cn } from "../../kit/cn";
import { Progress } from "../../kit/progress";
import { goalText } from "../../domain/dailyGoal";
import { hoursMinutes } from "../../domain/estimate";
import { tileFrame } from "./StatTile";

interface GoalCardProps {
  trackedSeconds: number;
  hours: number;
}

/** Today's tracked time against the daily goal; drawn again only when its minute changes. */
export const GoalCard = memo(
  function GoalCard({ trackedSeconds, hours }: GoalCardProps) {
    const goalSeconds = hours * 3600;
    const reached = trackedSeconds >= goalSeconds;
    return (
      <div data-slot="goal-card" className={cn(tileFrame, "flex flex-col gap-3")}>
        <Progress
          // Whole percents: the bar moves no more often than its text.
          value={Math.floor((Math.floor(trackedSeconds / 60) * 6000) / goalSeconds)}
          aria-label="Daily goal"
          getAriaValueText={() => goalText(trackedSeconds, { hours })}
          className="flex-col gap-3"
          trackClassName="h-2.5 rounded-full bg-muted"
          indicatorClassName="rounded-full bg-emerald-500 transition-[width] duration-300"
        >
          <div className="flex items-center justify-between text-sm">
            <span className="font-medium text-foreground">Daily goal</span>
            <span data-slot="goal-text" className="font-mono font-semibold tabular-nums">
              {`${hoursMinutes(trackedSeconds)} / ${hoursMinutes(goalSeconds)}`}
            </span>
          </div>
        </Progress>
        <span data-slot="goal-note" className="text-xs text-muted-foreground">
          {reached ? "Goal reached for today" : `${hoursMinutes(goalSeconds - trackedSeconds)} to go`}
        </span>
      </div>
    );
  },
  (before, after) =>
    before.hours === after.hours && Math.floor(before.trackedSeconds / 60) === Math.floor(after.trackedSeconds / 60),
);
