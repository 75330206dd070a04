import { TASKS_KEY } from "../state/persistence";
import { browserStorage } from "../platform/storage";
import { commandLineExport, type CommandLineRequest } from "../domain/transfer/commandLine";
import type { ExportResult } from "../domain/transfer/exportText";

declare global {
  interface Window {
    /** The command line's export (`vorla --export`): the shell calls it and writes the text it answers. */
    vorlaExport?: (request: CommandLineRequest) => ExportResult;
  }
}

/** Lets the shell ask the page for an export. It only reads storage, never writes it. */
export function installExportHook(): void {
  window.vorlaExport = (request) => {
    let text: string | null;
    try {
      text = browserStorage.getItem(TASKS_KEY);
    } catch {
      return { error: "The stored task list could not be read; nothing was exported." };
    }
    return commandLineExport(text, request, Date.now());
  };
}
