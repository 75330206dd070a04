import { cn } from "../../kit/cn";
import { Progress } from "../../kit/progress";
import { TickingText } from "../../kit/ticking-text";
import { againstEstimate, estimatePercent, hoursMinutes } from "../../domain/estimate";
import type { Task } from "../../domain/task";
import { focusSeconds } from "../../domain/time";
import { useTaskState } from "../../state/useTasks";

interface EstimateLineProps {
  task: Task;
  className?: string;
}

/**
 * A thin bar and "1:10 / 1:30": the task's time against its estimate. As with
 * the row's time, only a running task's line reads the clock.
 */
export function EstimateLine({ task, className }: EstimateLineProps) {
  if (task.estimateSeconds === undefined) return null;
  if (task.isRunning) return <LiveLine task={task} estimate={task.estimateSeconds} className={className} />;
  return <Line tracked={focusSeconds(task, 0)} estimate={task.estimateSeconds} className={className} />;
}

function LiveLine({ task, estimate, className }: EstimateLineProps & { estimate: number }) {
  const now = useTaskState("currentTimeMs");
  return <Line tracked={focusSeconds(task, now)} estimate={estimate} className={className} />;
}

function Line({ tracked, estimate, className }: { tracked: number; estimate: number; className?: string }) {
  const over = tracked > estimate;
  return (
    <Progress
      value={estimatePercent(tracked, estimate)}
      data-slot="estimate-line"
      data-over={over || undefined}
      aria-label="Time against estimate"
      getAriaValueText={() => `${hoursMinutes(tracked)} of ${hoursMinutes(estimate)}`}
      // The bar gives way first on a narrow row; the numbers stay whole.
      className={cn("min-w-0 flex-nowrap items-center gap-2", className)}
      trackClassName="order-first w-16 min-w-4 shrink"
      indicatorClassName={over ? "bg-amber-500" : undefined}
    >
      <span
        className={cn(
          "shrink-0 font-mono text-[11px] whitespace-nowrap tabular-nums",
          over ? "text-amber-700 dark:text-amber-400" : "text-muted-foreground",
        )}
      >
        <TickingText text={againstEstimate(tracked, estimate)} />
      </span>
    </Progress>
  );
}
