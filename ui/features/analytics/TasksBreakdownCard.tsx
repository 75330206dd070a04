import { cn } from "../../kit/cn";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "../../kit/tabs";
import { TickingText } from "../../kit/ticking-text";
import { tileFrame } from "./StatTile";
import { TaskTimeList } from "./TaskTimeList";
import type { TaskTimeItem } from "../../domain/analytics/types";

export interface TasksBreakdownCardProps {
  pendingItems: TaskTimeItem[];
  completedItems: TaskTimeItem[];
  formattedTotalTime: string;
}

/** Today's tasks with their times, pending or completed. */
export function TasksBreakdownCard({ pendingItems, completedItems, formattedTotalTime }: TasksBreakdownCardProps) {
  return (
    <div data-slot="tasks-breakdown" className={cn(tileFrame, "flex flex-col gap-3")}>
      <div className="flex items-center justify-between text-xs">
        <span className="font-medium text-foreground">Tasks Breakdown</span>
        <span className="font-mono text-muted-foreground tabular-nums">
          <TickingText text={formattedTotalTime} />
        </span>
      </div>
      <Tabs defaultValue="pending" className="gap-3">
        <TabsList aria-label="Tasks breakdown status">
          <TabsTrigger value="pending">Pending ({pendingItems.length})</TabsTrigger>
          <TabsTrigger value="completed">Completed ({completedItems.length})</TabsTrigger>
        </TabsList>
        <TabsContent value="pending">
          <TaskTimeList items={pendingItems} emptyMessage="No pending tasks for today." />
        </TabsContent>
        <TabsContent value="completed">
          <TaskTimeList items={completedItems} emptyMessage="No completed tasks for today." />
        </TabsContent>
      </Tabs>
    </div>
  );
}
