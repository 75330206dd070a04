import type { TaskList } from "./task";
import { focusSeconds, formatDuration } from "./time";

/** "● name · HH:MM:SS" for the first running task in list order, else "". */
export function trayTitle(tasks: TaskList, nowMs: number): string {
  const running = tasks.find((task) => task.isRunning);
  if (!running) return "";
  return `\u25CF ${running.name} \u00B7 ${formatDuration(focusSeconds(running, nowMs))}`;
}
