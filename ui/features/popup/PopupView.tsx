import { useCallback, useEffect, useMemo, useState } from "react";
import type { Task } from "../../domain/task";
import { trimName } from "../../domain/text";
import { useTaskActions, useTaskState } from "../../state/useTasks";
import { useToday } from "../../state/useToday";
import { AddTaskForm } from "../shared/AddTaskForm";
import { DeleteTaskDialog } from "../shared/DeleteTaskDialog";
import { useThemeController } from "../../state/theme/useThemeController";
import { SaveFailureNotice } from "../shared/SaveFailureNotice";
import { UnfinishedNotice } from "../shared/UnfinishedNotice";
import { PopupFooter } from "./PopupFooter";
import { PopupHeader } from "./PopupHeader";
import { PopupAddedNote } from "./PopupAddedNote";
import { PopupMoreLine } from "./PopupMoreLine";
import { PopupTaskList } from "./PopupTaskList";
import { useEscapeCloses } from "./useEscapeCloses";
import { useFocusAddOnShow } from "./useFocusAddOnShow";
import { useTransparentPage } from "./useTransparentPage";

const LISTED = 5;
const LAST_ROW_BUTTON = "[data-slot=popup-list] [data-task-id]:last-of-type button";

/**
 * The tray popup: today's first five pending tasks (the count says them all,
 * and a line under them how many more), an add field for today, and the way out.
 */
export function PopupView() {
  useThemeController();
  useTransparentPage();
  useEscapeCloses();
  useFocusAddOnShow();
  // Moves on when the window is shown again, also after a sleep across midnight.
  const today = useToday();
  const tasks = useTaskState("tasks");
  const { addTask, deleteTask } = useTaskActions();
  const [awaiting, setAwaiting] = useState<Task | null>(null);

  const pending = useMemo(() => tasks.filter((task) => task.date === today && !task.completed), [tasks, today]);
  const listed = pending.slice(0, LISTED);
  const unlisted = pending.slice(LISTED);
  // The name last added here; it is confirmed only while the list has no room for it.
  const [added, setAdded] = useState<string | null>(null);
  const addedOutOfSight = added !== null && unlisted.some((task) => task.name === added) ? added : null;

  // Not the store's selected date, which here stays the day the page started:
  // a task added in the popup belongs to the day it shows.
  const addForToday = useCallback(
    (name: string, repeatDays: readonly number[]) => {
      const result = addTask(name, today, repeatDays);
      setAdded(result.success ? trimName(name) : null);
      return result;
    },
    [addTask, today, setAdded],
  );

  // Opened again, the popup starts without the last visit's confirmation.
  useEffect(() => {
    const onVisibility = () => document.visibilityState === "hidden" && setAdded(null);
    document.addEventListener("visibilitychange", onVisibility);
    return () => document.removeEventListener("visibilitychange", onVisibility);
  }, []);

  return (
    <div
      data-slot="popup-card"
      className="flex h-screen w-full flex-col overflow-hidden rounded-[calc(var(--radius)*1.8)] border border-border bg-background text-foreground shadow-xl"
    >
      <PopupHeader count={pending.length} />
      <SaveFailureNotice className="shrink-0 px-4" />
      {/* The window's size is fixed: with larger text only the list gives up room, and scrolls. */}
      <main className="flex min-h-0 flex-1 flex-col">
        <section className="shrink-0 border-b border-border p-3 narrow:p-1.5">
          <AddTaskForm selectedDate={today} displayDate="Today" onAddTask={addForToday} compact />
          <PopupAddedNote name={addedOutOfSight} />
        </section>
        <UnfinishedNotice today={today} look="compact" lastRow={LAST_ROW_BUTTON} />
        <section data-slot="popup-list" className="flex min-h-0 flex-1 flex-col gap-2 overflow-y-auto p-3 narrow:p-1.5">
          <PopupTaskList tasks={listed} onRequestDelete={setAwaiting} />
        </section>
        <PopupMoreLine more={unlisted.length} />
      </main>
      <PopupFooter />
      <DeleteTaskDialog
        task={awaiting}
        onConfirm={() => {
          if (awaiting) deleteTask(awaiting.id);
          setAwaiting(null);
        }}
        onCancel={() => setAwaiting(null)}
      />
    </div>
  );
}
