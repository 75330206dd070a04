import { hasNativeShell, invoke } from "./invoke";

export interface Backup {
  /** The file's name, such as tasks-2026-12-13.json. */
  readonly name: string;
  /** The day it was written, YYYY-MM-DD. */
  readonly date: string;
}

/**
 * The shell's file commands: native save and open dialogs and the backups.
 * Each call rejects with a message for the user when it fails, and where there
 * is no shell at all. null answers mean the user cancelled the dialog.
 */
export interface TransferPort {
  readonly available: boolean;
  saveExport(suggestedName: string, text: string, kind: "csv" | "json"): Promise<{ path: string } | null>;
  openImport(): Promise<{ name: string; text: string } | null>;
  listBackups(): Promise<Backup[]>;
  readBackup(name: string): Promise<string>;
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null;
}

function asBackups(value: unknown): Backup[] {
  if (!Array.isArray(value)) throw new Error("The list of backups could not be read.");
  return value.filter(
    (entry): entry is Backup => isObject(entry) && typeof entry.name === "string" && typeof entry.date === "string",
  );
}

export const nativeTransfer: TransferPort = {
  get available() {
    return hasNativeShell();
  },
  saveExport: (suggestedName, text, kind) =>
    invoke("save_export", { suggestedName, text, kind }).then((answer) =>
      isObject(answer) && typeof answer.path === "string" ? { path: answer.path } : null,
    ),
  openImport: () =>
    invoke("open_import").then((answer) =>
      isObject(answer) && typeof answer.name === "string" && typeof answer.text === "string"
        ? { name: answer.name, text: answer.text }
        : null,
    ),
  listBackups: () => invoke("list_backups").then(asBackups),
  readBackup: (name) =>
    invoke("read_backup", { name }).then((text) => {
      if (typeof text !== "string") throw new Error("The backup could not be read.");
      return text;
    }),
};

/** A failure's message for the user. */
export function failureMessage(error: unknown): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === "string" && error) return error;
  return "Something went wrong.";
}
