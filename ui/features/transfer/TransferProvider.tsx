import { useCallback, useMemo, useState, type ReactNode } from "react";
import { nativeTransfer, type TransferPort } from "../../platform/transferPort";
import type { Task } from "../../domain/task";
import { TransferContext, type FixedRange, type TransferActions } from "../shared/transferActions";
import { ExportDialog } from "./ExportDialog";
import { ImportPreviewDialog } from "./ImportPreviewDialog";
import { RestoreDialog } from "./RestoreDialog";
import { useImportFile } from "./useImportFile";

/** A file's tasks waiting for the user's yes, with the words the dialog and the undo use. */
export interface PendingImport {
  readonly tasks: readonly Task[];
  /** When an export was written: a timer running in it counts until then. Backups have none. */
  readonly exportedAt?: number | null;
  readonly title: string;
  readonly confirmLabel: string;
  readonly undoMessage: string;
}

type OpenDialog =
  | { kind: "export"; fixed: FixedRange | null }
  | { kind: "restore" }
  | { kind: "preview"; pending: PendingImport }
  | { kind: "failure"; title: string; message: string }
  | null;

/** Export, import and restore for the main window: the actions, and the one dialog open at a time. */
export function TransferProvider({ children, port = nativeTransfer }: { children: ReactNode; port?: TransferPort }) {
  const [open, setOpen] = useState<OpenDialog>(null);
  const close = useCallback(() => setOpen(null), []);
  const preview = useCallback((pending: PendingImport) => setOpen({ kind: "preview", pending }), []);
  const fail = useCallback((title: string, message: string) => setOpen({ kind: "failure", title, message }), []);
  const importFile = useImportFile(port, preview, fail);

  const actions = useMemo<TransferActions>(
    () => ({
      available: port.available,
      openExport: (fixed) => setOpen({ kind: "export", fixed: fixed ?? null }),
      startImport: importFile,
      openRestore: () => setOpen({ kind: "restore" }),
    }),
    [port, importFile],
  );

  return (
    <TransferContext.Provider value={actions}>
      {children}
      <ExportDialog
        port={port}
        open={open?.kind === "export"}
        fixed={open?.kind === "export" ? open.fixed : null}
        onClose={close}
      />
      <RestoreDialog port={port} open={open?.kind === "restore"} onPreview={preview} onClose={close} />
      <ImportPreviewDialog
        pending={open?.kind === "preview" ? open.pending : null}
        failure={open?.kind === "failure" ? open : null}
        onClose={close}
      />
    </TransferContext.Provider>
  );
}
