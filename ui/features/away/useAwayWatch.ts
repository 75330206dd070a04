import { useEffect } from "react";
import { invoke, type CommandArgs } from "../../platform/invoke";
import { useTaskActions, useTaskState } from "../../state/useTasks";
import { useAwaySettings } from "./AwaySettingsProvider";

/**
 * The shell tells the main page of a period away by dispatching this event on
 * its window, with `detail` = { from, to } in epoch milliseconds: from the
 * moment the user left (the last input, the lock or the suspend) to the moment
 * they came back. It sends one only while the page has asked it to watch
 * (`set_away_watch`), and only for a period at least the threshold long.
 */
export const AWAY_EVENT = "vorla-away";

function periodOf(event: Event): { from: number; to: number } | null {
  const detail: unknown = (event as CustomEvent).detail;
  if (typeof detail !== "object" || detail === null) return null;
  const { from, to } = detail as Record<string, unknown>;
  if (typeof from !== "number" || typeof to !== "number" || !Number.isFinite(from) || !(to > from)) return null;
  return { from, to };
}

/**
 * While a timer runs and the setting is on: has the shell watch for sleep,
 * lock and idle, takes its reports and the store's late clock ticks as
 * questions, and brings the window forward when one is asked. At start, the
 * time Vorla was closed while the timer ran is asked about the same way.
 */
export function useAwayWatch(): void {
  const { settings } = useAwaySettings();
  const running = useTaskState("tasks").some((task) => task.isRunning);
  const question = useTaskState("awayQuestion");
  const { askAway, askAboutClosedTime, onClockGap } = useTaskActions();
  const watching = settings.enabled && running;
  const thresholdMs = settings.thresholdMinutes * 60_000;

  // At start: the time Vorla was closed while a timer ran is time away too. The store asks only once.
  useEffect(() => {
    askAboutClosedTime({ enabled: settings.enabled, thresholdMs });
  }, [askAboutClosedTime, settings.enabled, thresholdMs]);

  useEffect(() => {
    const args: CommandArgs<"set_away_watch"> = watching
      ? { watch: true, thresholdSeconds: thresholdMs / 1000 }
      : { watch: false };
    invoke("set_away_watch", args).catch(() => {});
  }, [watching, thresholdMs]);

  useEffect(() => {
    if (!watching) return;
    const onAway = (event: Event) => {
      const period = periodOf(event);
      // The shell measured against its threshold; what remains after the
      // stretch's start must still reach the page's own.
      if (period) askAway(period, Math.min(thresholdMs, period.to - period.from));
    };
    window.addEventListener(AWAY_EVENT, onAway);
    const stopGaps = onClockGap((gap) => askAway(gap, thresholdMs));
    return () => {
      window.removeEventListener(AWAY_EVENT, onAway);
      stopGaps();
    };
  }, [watching, thresholdMs, askAway, onClockGap]);

  useEffect(() => {
    if (question) invoke("open_main_window").catch(() => {});
  }, [question]);
}
