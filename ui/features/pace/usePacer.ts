import { useEffect, useMemo } from "react";
import { invoke } from "../../platform/invoke";
import { Pacer } from "../../state/pacer";
import { useTaskActions, useTaskState } from "../../state/useTasks";
import { usePaceSettings } from "./PaceSettingsProvider";

/**
 * The shell tells the main page which action the user chose on a notification
 * (`detail` = { kind, action }; "default" for a click on its body, after which
 * the shell shows the popup itself), and that the user has been active with
 * no timer running (`detail` = { activeMinutes }), once `watch_activity` asked.
 */
export const NOTIFICATION_EVENT = "vorla-notification";
export const ACTIVITY_EVENT = "vorla-activity";

function detailOf(event: Event): Record<string, unknown> {
  const detail: unknown = (event as CustomEvent).detail;
  return typeof detail === "object" && detail !== null ? (detail as Record<string, unknown>) : {};
}

const browserTimers = {
  now: () => Date.now(),
  setTimeout: (callback: () => void, ms: number) => window.setTimeout(callback, ms),
  clearTimeout: (handle: unknown) => window.clearTimeout(handle as number),
};

/** The main window's reminders and the focus cycles' notifications. */
export function usePacer(): void {
  const { cycles, reminders, goal } = usePaceSettings();
  const tasks = useTaskState("tasks");
  const awayQuestion = useTaskState("awayQuestion");
  const focusBreak = useTaskState("focusBreak");
  const { takeBreak, endBreak, toggleTaskRunning, paceChanged } = useTaskActions();

  const pacer = useMemo(
    () =>
      new Pacer({
        ...browserTimers,
        show: (notice) => void invoke("show_notification", notice).catch(() => {}),
        withdraw: (kind) => void invoke("withdraw_notification", { kind }).catch(() => {}),
        watchActivity: (minutes) => void invoke("watch_activity", { minutes }).catch(() => {}),
        store: { takeBreak, endBreak, toggleTaskRunning, paceChanged },
      }),
    [takeBreak, endBreak, toggleTaskRunning, paceChanged],
  );
  useEffect(() => () => pacer.stop(), [pacer]);

  // Settings changed here reach this window's store too (storage tells only the other window).
  useEffect(paceChanged, [paceChanged, cycles]);

  useEffect(() => {
    pacer.update({ tasks, awayQuestion, focusBreak, cycles, reminders, goal });
  }, [pacer, tasks, awayQuestion, focusBreak, cycles, reminders, goal]);

  useEffect(() => {
    const onNotification = (event: Event) => {
      const { kind, action } = detailOf(event);
      if (typeof kind === "string" && typeof action === "string") pacer.answer(kind, action);
    };
    const onActivity = (event: Event) => {
      const { activeMinutes } = detailOf(event);
      if (typeof activeMinutes === "number" && Number.isFinite(activeMinutes))
        pacer.activity(Math.round(activeMinutes));
    };
    window.addEventListener(NOTIFICATION_EVENT, onNotification);
    window.addEventListener(ACTIVITY_EVENT, onActivity);
    return () => {
      window.removeEventListener(NOTIFICATION_EVENT, onNotification);
      window.removeEventListener(ACTIVITY_EVENT, onActivity);
    };
  }, [pacer]);
}
