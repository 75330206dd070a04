import { cn } from "../../kit/cn";
import { useTaskState } from "../../state/useTasks";

/** In a row while another device's timer runs the task: where it runs. */
export function RunningOnDevice({ taskId, className }: { taskId: string; className?: string }) {
  const runningOn = useTaskState("runningOn");
  if (runningOn?.taskId !== taskId) return null;
  return (
    <span data-slot="running-on-device" className={cn("truncate text-xs text-muted-foreground", className)}>
      running on {runningOn.deviceName}
    </span>
  );
}
