import { useState, type ReactNode } from "react";
import { AnimatePresence, domAnimation, LazyMotion } from "motion/react";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "../../kit/tabs";
import { CircleCheckIcon, ListChecksIcon } from "../../kit/icons";
import { formatDateLabel } from "../../domain/dates";
import type { Task } from "../../domain/task";
import { useTaskActions, useTaskState } from "../../state/useTasks";
import { useToday } from "../../state/useToday";
import { AddTaskForm } from "../shared/AddTaskForm";
import { CompletedList } from "./CompletedList";
import { DateNavigator } from "./DateNavigator";
import { DeleteTaskDialog } from "../shared/DeleteTaskDialog";
import { EmptyState } from "./EmptyState";
import { PendingList } from "./PendingList";
import { RunningElsewhere } from "./RunningElsewhere";
import { UnfinishedNotice } from "../shared/UnfinishedNotice";
import { useMoveToToday } from "./useMoveToToday";

const LAST_PENDING_ROW = "[data-slot=pending-list] > [data-task-id]:not([data-exiting]):last-of-type";

/**
 * The Tasks section: date navigation, the status tabs with the add form and
 * the two lists, and the delete confirmation. It reads no clock, so a tick
 * never re-draws it.
 */
export function TaskListView() {
  const pendingTasks = useTaskState("pendingTasks");
  const completedTasks = useTaskState("completedTasks");
  const selectedDate = useTaskState("selectedDate");
  const actions = useTaskActions();
  const [awaitingDelete, setAwaitingDelete] = useState<Task | null>(null);
  // Re-draws when the day changes, so "Today" and "Yesterday" name the right dates.
  const today = useToday();
  const displayDate = formatDateLabel(selectedDate, today);
  const moving = useMoveToToday(selectedDate, today);

  const rowActions = {
    onToggleCompleted: actions.toggleTaskCompleted,
    onRename: actions.renameTask,
    onSetEstimate: actions.setTaskEstimate,
    onRequestDelete: setAwaitingDelete,
    onSetRepeat: actions.setRepeat,
  };

  // Only the enter and exit animations are needed, not motion's layout and drag features.
  return (
    <LazyMotion features={domAnimation} strict>
      <div data-slot="task-list-view" className="flex flex-1 flex-col gap-5">
        <DateNavigator today={today} selectedDate={selectedDate} onSelectDate={actions.setSelectedDate} />
        {selectedDate === today && <RunningElsewhere today={today} onSelectDate={actions.setSelectedDate} />}
        {selectedDate === today && <UnfinishedNotice today={today} look="regular" lastRow={LAST_PENDING_ROW} />}
        <Tabs defaultValue="pending" className="flex-1 gap-4">
          <TabsList aria-label="Task status">
            <TabsTrigger value="pending">Pending ({pendingTasks.length})</TabsTrigger>
            <TabsTrigger value="completed">Completed ({completedTasks.length})</TabsTrigger>
          </TabsList>
          <TabsContent value="pending" className="flex flex-col gap-4">
            <AddTaskForm
              selectedDate={selectedDate}
              displayDate={displayDate}
              onAddTask={(name, repeatDays) => actions.addTask(name, selectedDate, repeatDays)}
            />
            {pendingTasks.length > 0 ? (
              <DateLists>
                <PendingList
                  key={selectedDate}
                  tasks={pendingTasks}
                  onReorder={actions.reorderPendingTasks}
                  onToggleRunning={actions.toggleTaskRunning}
                  moveChoices={moving.choices}
                  onMoveToToday={moving.move}
                  {...rowActions}
                />
              </DateLists>
            ) : (
              <EmptyState
                icon={ListChecksIcon}
                heading={`No pending tasks for ${displayDate}`}
                text="Type a task name above to add one for this date."
              />
            )}
          </TabsContent>
          <TabsContent value="completed" className="flex flex-col">
            {completedTasks.length > 0 ? (
              <DateLists>
                <CompletedList key={selectedDate} tasks={completedTasks} {...rowActions} />
              </DateLists>
            ) : (
              <EmptyState
                icon={CircleCheckIcon}
                heading={`No completed tasks for ${displayDate}`}
                text="Check off a pending task to move it here."
              />
            )}
          </TabsContent>
        </Tabs>
        <DeleteTaskDialog
          task={awaitingDelete}
          onConfirm={() => {
            if (awaitingDelete) actions.deleteTask(awaitingDelete.id);
            setAwaitingDelete(null);
          }}
          onCancel={() => setAwaitingDelete(null)}
        />
      </div>
    </LazyMotion>
  );
}

/**
 * Holds one date's list. A list shown in place of an empty state just
 * appears (and goes at once when it empties: this holder goes with it);
 * a list replaced by another date's list leaves while the new one enters.
 */
function DateLists({ children }: { children: ReactNode }) {
  return (
    <div className="relative flex flex-col">
      <AnimatePresence initial={false} mode="popLayout" presenceAffectsLayout={false}>
        {children}
      </AnimatePresence>
    </div>
  );
}
