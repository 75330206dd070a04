import { cn } from "../../kit/cn";
import { TickingText } from "../../kit/ticking-text";
import { useTaskState } from "../../state/useTasks";
import type { Task } from "../../domain/task";
import { focusSeconds, formatDuration } from "../../domain/time";
import { formatCountdown } from "../../domain/focusCycle";

interface TaskTimeProps {
  task: Task;
  className?: string;
}

/**
 * A task's focus time as HH:MM:SS. Only a running task's time reads the
 * store's clock, so a tick re-draws these few text nodes and nothing else.
 */
export function TaskTime({ task, className }: TaskTimeProps) {
  if (task.isRunning) return <LiveTime task={task} className={className} />;
  return (
    <span data-slot="task-time" className={className}>
      {formatDuration(focusSeconds(task, 0))}
    </span>
  );
}

function LiveTime({ task, className }: TaskTimeProps) {
  const now = useTaskState("currentTimeMs");
  // While the time away waits for an answer the clock stands at the moment the user left.
  const away = useTaskState("awayQuestion")?.taskId === task.id;
  const focusEndsAt = useTaskState("focusEndsAt");
  return (
    <span data-slot="task-time" data-away={away || undefined} className={cn(className)}>
      <TickingText text={formatDuration(focusSeconds(task, now))} />
      {away && <span className="ml-1 font-sans font-normal text-muted-foreground"> · away</span>}
      {focusEndsAt !== null && (
        <span data-slot="focus-left" className="ml-1 font-sans font-normal text-muted-foreground tabular-nums">
          {" "}
          · {formatCountdown(focusEndsAt - now)} left
        </span>
      )}
    </span>
  );
}
