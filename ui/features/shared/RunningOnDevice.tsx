import { cn } from "../../kit/cn";
import { useTaskState } from "../../state/useTasks";

/** In a row while another device's timer runs the task: where it runs. */
export function RunningOnDevice({ taskId, className }: { taskId: string; className?: string }) {
  const runningOn = useTaskState("runningOn");
  if (runningOn?.taskId !== taskId) return null;
  const text = `running on ${runningOn.deviceName}`;
  return (
    <span
      data-slot="running-on-device"
      data-tooltip={text}
      data-tooltip-truncated
      className={cn("truncate text-xs text-muted-foreground", className)}
    >
      {text}
    </span>
  );
}
