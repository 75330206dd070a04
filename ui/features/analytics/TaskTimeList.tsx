import { memo } from "react";
import { TickingText } from "../../kit/ticking-text";
import { formatDuration } from "../../domain/time";
import type { TaskTimeItem } from "../../domain/analytics/types";

export interface TaskTimeListProps {
  items: TaskTimeItem[];
  emptyMessage: string;
}

/** Task names with their tracked time, in list order. */
export function TaskTimeList({ items, emptyMessage }: TaskTimeListProps) {
  if (items.length === 0) {
    return <p className="py-3 text-center text-xs text-muted-foreground">{emptyMessage}</p>;
  }
  return (
    <ul role="list" data-slot="task-time-list" className="flex flex-col gap-2">
      {items.map(({ task, seconds }) => (
        <TaskTimeRow key={task.id} name={task.name} running={task.isRunning} seconds={seconds} />
      ))}
    </ul>
  );
}

/** One task's row; a running clock draws only the running task's row again. */
const TaskTimeRow = memo(function TaskTimeRow({
  name,
  running,
  seconds,
}: {
  name: string;
  running: boolean;
  seconds: number;
}) {
  return (
    <li data-slot="task-time-row" className="flex items-center justify-between gap-3 text-sm">
      <div className="flex min-w-0 items-center gap-2">
        <span className="truncate font-medium">{name}</span>
        {running && (
          <span className="shrink-0 rounded-[4px] bg-emerald-500/15 px-1.5 py-0.5 text-[11px] font-medium text-emerald-600 dark:text-emerald-400">
            Running
          </span>
        )}
      </div>
      <span className="shrink-0 font-mono text-xs text-muted-foreground tabular-nums">
        <TickingText text={formatDuration(seconds)} />
      </span>
    </li>
  );
});
