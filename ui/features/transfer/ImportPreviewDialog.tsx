import { useMemo, useState } from "react";
import { Button } from "../../kit/button";
import { Dialog, DialogClose, DialogContent, DialogFooter, DialogHead } from "../../kit/dialog";
import { mergeImport, mergeSummary, runningNote } from "../../domain/transfer/merge";
import { useTaskActions, useTaskState } from "../../state/useTasks";
import type { PendingImport } from "./TransferProvider";

export interface ImportPreviewDialogProps {
  /** The file's tasks to preview; the dialog is open while one is given (or a failure). */
  pending: PendingImport | null;
  /** Why a file could not be taken: shown in the same place instead of a preview. */
  failure: { title: string; message: string } | null;
  onClose: () => void;
}

/**
 * What an import or a restore would do to the list, counted against the list
 * as it is now, and the user's yes or no. Nothing changes until the yes.
 */
export function ImportPreviewDialog({ pending, failure, onClose }: ImportPreviewDialogProps) {
  const tasks = useTaskState("tasks");
  const { replaceAll } = useTaskActions();
  // Keeps the words on the card while it fades out.
  const [shown, setShown] = useState({ pending, failure });
  if ((pending || failure) && (pending !== shown.pending || failure !== shown.failure)) setShown({ pending, failure });
  // Counted against the list as it is while open; frozen while the card fades out.
  const open = pending !== null || failure !== null;
  const [base, setBase] = useState(tasks);
  if (open && base !== tasks) setBase(tasks);
  const merge = useMemo(
    () => (shown.pending ? mergeImport(base, shown.pending.tasks, shown.pending.exportedAt) : null),
    [base, shown.pending],
  );
  const changes = merge !== null && merge.tasks !== base;
  const timerNote = shown.pending && runningNote(shown.pending.tasks, shown.pending.exportedAt ?? null);

  const confirm = () => {
    if (pending && merge && changes) replaceAll(merge.tasks, pending.undoMessage);
    onClose();
  };

  return (
    <Dialog open={open} onOpenChange={(next) => !next && onClose()}>
      <DialogContent data-dialog={shown.failure ? "import-failure" : "import-preview"}>
        <DialogHead
          title={shown.failure?.title ?? shown.pending?.title}
          description={
            shown.failure?.message ??
            (merge && (changes ? `${mergeSummary(merge)}.` : "Nothing to import: every task in it is already here."))
          }
        >
          {merge && changes && (
            <p className="text-xs text-muted-foreground">
              Tasks with the same id are replaced; all others stay.{timerNote && ` ${timerNote}`}
            </p>
          )}
        </DialogHead>
        <DialogFooter>
          {shown.failure || !changes ? (
            <DialogClose variant="default">Close</DialogClose>
          ) : (
            <>
              <DialogClose>Cancel</DialogClose>
              <Button type="button" onClick={confirm}>
                {shown.pending?.confirmLabel}
              </Button>
            </>
          )}
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
