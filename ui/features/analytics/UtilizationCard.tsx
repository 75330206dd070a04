import { memo } from "react";
import { cn } from "../../kit/cn";
import { Progress } from "../../kit/progress";
import { formatUsedTime, formatUtilization, utilizationBarPercent } from "../../domain/analytics/compute";
import { tileFrame } from "./StatTile";

/** The card's texts and fill change far less often than the running clock's seconds. */
function sameLook(a: number, b: number): boolean {
  return (
    utilizationBarPercent(a) === utilizationBarPercent(b) &&
    formatUtilization(a) === formatUtilization(b) &&
    formatUsedTime(a) === formatUsedTime(b)
  );
}

/** How much of the 24-hour day the tracked time fills; drawn again only when what it shows changes. */
export const UtilizationCard = memo(
  function UtilizationCard({ totalSeconds }: { totalSeconds: number }) {
    return (
      <div data-slot="utilization-card" className={cn(tileFrame, "flex flex-col gap-3")}>
        <Progress
          value={utilizationBarPercent(totalSeconds)}
          aria-label="Daily time utilization"
          // Spoken as shown ("6.4%", "<0.1%"), not as the control's own whole percent.
          getAriaValueText={() => formatUtilization(totalSeconds)}
          className="flex-col gap-3"
          trackClassName="h-2.5 rounded-full bg-muted"
          indicatorClassName="rounded-full bg-emerald-500 transition-[width] duration-300"
        >
          <div className="flex items-center justify-between text-sm">
            <span className="font-medium text-foreground">Daily time utilization</span>
            <span data-slot="utilization-text" className="font-mono font-semibold tabular-nums">
              {formatUtilization(totalSeconds)}
            </span>
          </div>
        </Progress>
        <div className="flex items-center justify-between font-mono text-xs text-muted-foreground tabular-nums">
          <span data-slot="used-time">{formatUsedTime(totalSeconds)}</span>
          <span>24h total</span>
        </div>
      </div>
    );
  },
  (before, after) => sameLook(before.totalSeconds, after.totalSeconds),
);
