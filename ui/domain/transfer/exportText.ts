import { encodeFresh } from "../codec";
import { compareDateKeys } from "../dates";
import type { Task, TaskList } from "../task";
import { focusSeconds, formatDuration } from "../time";
import { csvText } from "./csv";
import { localIsoTime } from "./localTime";
import { rangeError, tasksInRange, type DateRange } from "./range";

// Replaced by the build with the version in package.json.
declare const __VORLA_VERSION__: string;
export const APP_NAME = "Vorla";
export const APP_VERSION: string = typeof __VORLA_VERSION__ === "string" ? __VORLA_VERSION__ : "0";

/**
 * The layout of the JSON export. 2: records may carry `carriedFrom` and
 * members of newer versions. Files without it are of layout 1; import reads both.
 */
export const EXPORT_FORMAT = 2;

export type ExportFormat = "csv-stretches" | "csv-daily" | "json";

export interface ExportRequest {
  readonly format: ExportFormat;
  readonly range: DateRange;
}

export type ExportResult = { text: string } | { error: string };

// The estimate comes last, so the columns that were there keep their places.
const STRETCH_HEADER = ["date", "task", "started", "ended", "seconds", "completed", "estimate_seconds"];
const DAILY_HEADER = ["date", "task", "seconds", "duration", "completed", "estimate_seconds"];

/** The task's estimate cell: whole seconds, empty when it has none. */
const estimateCell = (task: Task): string => (task.estimateSeconds === undefined ? "" : String(task.estimateSeconds));

function byDate(tasks: TaskList): Task[] {
  // A stable sort: tasks of one date keep their stored order.
  return tasks.toSorted((a, b) => compareDateKeys(a.date, b.date) || 0);
}

interface Stretch {
  readonly task: Task;
  readonly start: number;
  /** null for the stretch running now. */
  readonly end: number | null;
  readonly seconds: number;
}

function stretchesOf(task: Task, nowMs: number): Stretch[] {
  const stretches: Stretch[] = task.focusIntervals.map(({ start, end }) => ({
    task,
    start,
    end,
    seconds: Math.floor((end - start) / 1000),
  }));
  // The stretch running now has no end yet: its time so far, and an empty end.
  if (task.isRunning && task.startedAt !== null && nowMs >= task.startedAt) {
    const seconds = Math.floor((nowMs - task.startedAt) / 1000);
    stretches.push({ task, start: task.startedAt, end: null, seconds });
  }
  return stretches;
}

/** How many rows the stretch CSV of these tasks has: their focus stretches, the running one included. */
export function stretchCount(tasks: TaskList, nowMs: number): number {
  return tasks.reduce((count, task) => count + stretchesOf(task, nowMs).length, 0);
}

/** One row per focus stretch, by date, then by when the stretch began. */
export function stretchesCsv(tasks: TaskList, nowMs: number): string {
  const stretches = tasks.flatMap((task) => stretchesOf(task, nowMs));
  stretches.sort((a, b) => compareDateKeys(a.task.date, b.task.date) || a.start - b.start);
  const rows = stretches.map(({ task, start, end, seconds }) => [
    task.date,
    task.name,
    localIsoTime(start),
    end === null ? "" : localIsoTime(end),
    String(seconds),
    String(task.completed),
    estimateCell(task),
  ]);
  return csvText(STRETCH_HEADER, rows);
}

/** One row per task and day (a task belongs to one day): its focus time, running stretch included. */
export function dailyTotalsCsv(tasks: TaskList, nowMs: number): string {
  const rows = byDate(tasks).map((task) => {
    const seconds = focusSeconds(task, nowMs);
    return [task.date, task.name, String(seconds), formatDuration(seconds), String(task.completed), estimateCell(task)];
  });
  return csvText(DAILY_HEADER, rows);
}

/** The header and the tasks exactly as storage keeps them, which import reads back. */
export function exportJson(tasks: TaskList, range: DateRange, nowMs: number): string {
  const header = JSON.stringify({
    app: APP_NAME,
    format: EXPORT_FORMAT,
    version: APP_VERSION,
    exportedAt: localIsoTime(nowMs),
    range: { from: range.from, to: range.to },
  });
  return `${header.slice(0, -1)},"tasks":${encodeFresh(tasks)}}\n`;
}

/** The export's text for the tasks in the request's range, or why there is none. */
export function exportText(tasks: TaskList, request: ExportRequest, nowMs: number): ExportResult {
  const error = rangeError(request.range);
  if (error) return { error };
  const chosen = tasksInRange(tasks, request.range);
  if (request.format === "json") return { text: exportJson(chosen, request.range, nowMs) };
  if (request.format === "csv-daily") return { text: dailyTotalsCsv(chosen, nowMs) };
  return { text: stretchesCsv(chosen, nowMs) };
}

/** A file name to offer, e.g. vorla-2026-12-01-to-2026-12-13.csv or vorla-all.json. */
export function suggestedFileName(request: ExportRequest): string {
  const { from, to } = request.range;
  const span = from === null && to === null ? "all" : from === to ? from : `${from ?? "start"}-to-${to ?? "end"}`;
  const kind = request.format === "csv-daily" ? "-daily" : "";
  return `vorla-${span}${kind}.${request.format === "json" ? "json" : "csv"}`;
}
