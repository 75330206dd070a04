import { decodeTaskArray } from "../codec";
import { isRevision } from "../revision";
import type { Task } from "../task";
import { APP_NAME } from "./exportText";

/**
 * A file's tasks, and the moment an export was written (epoch milliseconds):
 * a stretch running in it ran at least until then. Backups and bare lists
 * say no such moment.
 */
export type ImportFile = { tasks: Task[]; exportedAt: number | null } | { error: string };

const NOT_OURS = "This file is not a Vorla export, backup or task list.";

/** The task records of an export, of a backup or the copy on disk, or of a bare stored list. */
function recordsOf(data: unknown): unknown[] | null {
  if (Array.isArray(data)) return data;
  if (typeof data !== "object" || data === null) return null;
  const { app, revision, tasks } = data as Record<string, unknown>;
  if (!Array.isArray(tasks)) return null;
  return app === APP_NAME || isRevision(revision) ? tasks : null;
}

/** An export's own moment, such as 2026-12-13T09:05:00+01:00; null where there is none. */
function exportedAtOf(data: unknown): number | null {
  if (typeof data !== "object" || data === null || Array.isArray(data)) return null;
  const { app, exportedAt } = data as Record<string, unknown>;
  if (app !== APP_NAME || typeof exportedAt !== "string") return null;
  const ms = Date.parse(exportedAt);
  return Number.isFinite(ms) ? ms : null;
}

function firstRepeatedId(tasks: readonly Task[]): string | null {
  const seen = new Set<string>();
  for (const { id } of tasks) {
    if (seen.has(id)) return id;
    seen.add(id);
  }
  return null;
}

/**
 * Reads a file to import with the rules the stored list is loaded by, but
 * strictly: where loading would drop a bad task or stretch and go on, an
 * import is refused whole, so nothing half-read is merged.
 */
export function parseImportFile(text: string): ImportFile {
  let data: unknown;
  try {
    data = JSON.parse(text);
  } catch {
    return { error: "This file is not valid JSON." };
  }
  const records = recordsOf(data);
  if (!records) return { error: NOT_OURS };
  const { tasks, complete } = decodeTaskArray(records);
  if (!complete) {
    return { error: "Some tasks in this file are damaged or not in Vorla's format, so nothing was imported." };
  }
  // Tasks merge by id: two records for one id cannot both be taken.
  const repeated = firstRepeatedId(tasks);
  if (repeated !== null)
    return { error: `The task id “${repeated}” appears twice in this file, so nothing was imported.` };
  return { tasks, exportedAt: exportedAtOf(data) };
}
