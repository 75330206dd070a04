import type { DateKey, TaskList } from "./task";

/**
 * What the shell answers scripts and status bars with, without asking the
 * page: the running task (its time steps from `startedAt`, so nothing needs
 * sending each second) and today's figures. Flat, as the shell reads it.
 */
export interface TaskStatusReport {
  running: boolean;
  id?: string;
  name?: string;
  date?: DateKey;
  /** The running task's whole seconds before the running stretch. */
  secondsBefore?: number;
  /** The running stretch's start, epoch milliseconds. */
  startedAt?: number;
  today: DateKey;
  /** Today's tasks' whole seconds, without the running stretch. */
  todaySecondsBefore: number;
  pending: number;
  completed: number;
}

/** The status of `tasks` on `today`; the running task is the first in list order, as in the tray title. */
export function taskStatus(tasks: TaskList, today: DateKey): TaskStatusReport {
  const todays = tasks.filter((task) => task.date === today);
  const figures = {
    today,
    todaySecondsBefore: todays.reduce((sum, task) => sum + task.totalFocusTime, 0),
    pending: todays.filter((task) => !task.completed).length,
    completed: todays.filter((task) => task.completed).length,
  };
  const running = tasks.find((task) => task.isRunning && typeof task.startedAt === "number");
  if (!running || typeof running.startedAt !== "number") return { running: false, ...figures };
  const { id, name, date, totalFocusTime, startedAt } = running;
  return { running: true, id, name, date, secondsBefore: totalFocusTime, startedAt, ...figures };
}
