import { useCallback } from "react";
import { failureMessage, type TransferPort } from "../../platform/transferPort";
import { parseImportFile } from "../../domain/transfer/importFile";
import type { PendingImport } from "./TransferProvider";

/** Import…: the native open dialog, then the file read and checked, then its preview (or why not). */
export function useImportFile(
  port: TransferPort,
  preview: (pending: PendingImport) => void,
  fail: (title: string, message: string) => void,
): () => void {
  return useCallback(() => {
    port.openImport().then(
      (file) => {
        if (!file) return;
        const parsed = parseImportFile(file.text);
        const title = `Import \u201C${file.name}\u201D?`;
        if ("error" in parsed) fail(`Could not import \u201C${file.name}\u201D`, parsed.error);
        else
          preview({
            tasks: parsed.tasks,
            exportedAt: parsed.exportedAt,
            title,
            confirmLabel: "Import",
            undoMessage: `Imported \u201C${file.name}\u201D`,
          });
      },
      (error: unknown) => fail("Could not open the file", failureMessage(error)),
    );
  }, [port, preview, fail]);
}
