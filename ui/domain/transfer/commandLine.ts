import { decodeTasks } from "../codec";
import { exportText, type ExportFormat, type ExportResult } from "./exportText";

/** What the command line asks for: `--from`, `--to` and `--format`. */
export interface CommandLineRequest {
  from: string | null;
  to: string | null;
  format: "csv" | "json";
}

const FORMATS: Record<string, ExportFormat> = { csv: "csv-stretches", json: "json" };

function dateArg(value: unknown): string | null | undefined {
  if (value === null || value === undefined) return null;
  return typeof value === "string" ? value : undefined;
}

/**
 * The command line's export from the stored list's text (null when nothing
 * was ever stored). A list that cannot be read whole is refused rather than
 * exported short.
 */
export function commandLineExport(storedText: string | null, request: unknown, nowMs: number): ExportResult {
  const args = (typeof request === "object" && request !== null ? request : {}) as Record<string, unknown>;
  const format = FORMATS[typeof args.format === "string" ? args.format : "csv"];
  if (!format) return { error: `Unknown format “${String(args.format)}”; use csv or json.` };
  const from = dateArg(args.from);
  const to = dateArg(args.to);
  if (from === undefined || to === undefined) return { error: "The range's dates must be text (YYYY-MM-DD)." };
  let tasks: ReturnType<typeof decodeTasks>["tasks"] = [];
  if (storedText !== null) {
    const decoded = decodeTasks(storedText);
    if (!decoded.complete) return { error: "The stored task list could not be read; nothing was exported." };
    tasks = decoded.tasks;
  }
  return exportText(tasks, { format, range: { from, to } }, nowMs);
}
