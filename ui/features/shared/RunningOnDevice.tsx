import { useSyncStatus } from "./syncContext";

/** Under a row's name while another device's timer runs the task: where it runs. */
export function RunningOnDevice({ taskId }: { taskId: string }) {
  const { runningOn } = useSyncStatus();
  if (runningOn?.taskId !== taskId) return null;
  return (
    <span data-slot="running-on-device" className="truncate text-xs text-muted-foreground">
      running on {runningOn.deviceName}
    </span>
  );
}
