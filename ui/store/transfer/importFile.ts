import { decodeTaskArray } from "../codec";
import { isRevision } from "../revision";
import type { Task } from "../task";
import { APP_NAME } from "./exportText";

export type ImportFile = { tasks: Task[] } | { error: string };

const NOT_OURS = "This file is not a Vorla export, backup or task list.";

/** The task records of an export, of a backup or the copy on disk, or of a bare stored list. */
function recordsOf(data: unknown): unknown[] | null {
  if (Array.isArray(data)) return data;
  if (typeof data !== "object" || data === null) return null;
  const { app, revision, tasks } = data as Record<string, unknown>;
  if (!Array.isArray(tasks)) return null;
  return app === APP_NAME || isRevision(revision) ? tasks : null;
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
  return { tasks };
}
