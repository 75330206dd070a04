import { cn } from "../../kit/cn";
import { Progress } from "../../kit/progress";
import { againstEstimate, estimatePercent, hoursMinutes } from "../../domain/estimate";
import type { EstimateSummary } from "../../domain/analytics/estimates";
import { tileFrame } from "./StatTile";

const tasksWord = (count: number) => (count === 1 ? "1 task" : `${count} tasks`);

/** The window's estimated tasks: time tracked on them against the time planned for them. */
export function EstimatesCard({ summary }: { summary: EstimateSummary }) {
  const { estimatedCount, overCount, estimatedSeconds, trackedSeconds } = summary;
  if (estimatedCount === 0) {
    return (
      <div data-slot="estimates-card" className={cn(tileFrame, "flex flex-col gap-1 text-sm")}>
        <span className="font-medium text-foreground">Tracked against estimates</span>
        <span className="text-xs text-muted-foreground">No task in this period has an estimate.</span>
      </div>
    );
  }
  const percent = estimatePercent(trackedSeconds, estimatedSeconds);
  const over = trackedSeconds > estimatedSeconds;
  return (
    <div data-slot="estimates-card" className={cn(tileFrame, "flex flex-col gap-3")}>
      <Progress
        value={percent}
        aria-label="Tracked against estimates"
        getAriaValueText={() => `${hoursMinutes(trackedSeconds)} of ${hoursMinutes(estimatedSeconds)}`}
        className="flex-col gap-3"
        trackClassName="h-2.5 rounded-full bg-muted"
        indicatorClassName={cn("rounded-full", over ? "bg-amber-500" : "bg-emerald-500")}
      >
        <div className="flex items-center justify-between text-sm">
          <span className="font-medium text-foreground">Tracked against estimates</span>
          <span data-slot="estimates-text" className="font-mono font-semibold tabular-nums">
            {againstEstimate(trackedSeconds, estimatedSeconds)}
          </span>
        </div>
      </Progress>
      <div className="flex items-center justify-between font-mono text-xs text-muted-foreground tabular-nums">
        <span>{`${tasksWord(estimatedCount)} with an estimate`}</span>
        <span data-slot="estimates-over">{`${overCount} over`}</span>
      </div>
    </div>
  );
}
