import { useEffect, useState } from "react";
import { Button } from "../../kit/button";
import { Dialog, DialogClose, DialogContent, DialogFooter, DialogHead } from "../../kit/dialog";
import { RadioGroup, RadioGroupItem } from "../../kit/radio-group";
import { formatDateLabel } from "../../domain/dates";
import { useToday } from "../../state/useToday";
import type { TransferPort } from "../../platform/transferPort";
import { loadBackups, type BackupChoice } from "./loadBackups";
import type { PendingImport } from "./TransferProvider";

export interface RestoreDialogProps {
  port: TransferPort;
  open: boolean;
  /** A backup was chosen: preview it as an import. */
  onPreview: (pending: PendingImport) => void;
  onClose: () => void;
}

type Listing = { backups: BackupChoice[] } | { error: string } | null;

/** Restore from backup…: the daily backups with their dates and task counts; one is previewed as an import. */
export function RestoreDialog({ port, open, onPreview, onClose }: RestoreDialogProps) {
  const today = useToday();
  const [listing, setListing] = useState<Listing>(null);
  const [chosen, setChosen] = useState<string | null>(null);

  useEffect(() => {
    if (!open) return;
    let current = true;
    loadBackups(port).then((result) => {
      if (!current) return;
      setListing(result);
      if ("backups" in result) setChosen(result.backups.find((b) => "tasks" in b)?.name ?? null);
    });
    return () => {
      current = false;
    };
  }, [open, port]);

  const backups = listing && "backups" in listing ? listing.backups : [];
  const preview = () => {
    const backup = backups.find((b) => b.name === chosen);
    if (!backup || !("tasks" in backup)) return;
    const day = formatDateLabel(backup.date, today);
    onPreview({
      tasks: backup.tasks,
      title: `Restore the backup of ${day}?`,
      confirmLabel: "Restore",
      undoMessage: `Restored the backup of ${day}`,
    });
  };

  return (
    <Dialog
      open={open}
      onOpenChange={(next) => !next && onClose()}
      onOpenChangeComplete={(isOpen) => !isOpen && setListing(null)}
    >
      <DialogContent data-dialog="restore">
        <DialogHead
          title="Restore from backup"
          description="Vorla keeps a copy of your tasks each day for two weeks. A restored backup is merged into your list: its tasks replace the ones with the same id, and tasks added since stay."
        />
        {listing === null && <p className="text-sm text-muted-foreground">Looking for backups…</p>}
        {listing && "error" in listing && (
          <p role="alert" className="text-sm text-destructive">
            {listing.error}
          </p>
        )}
        {listing && "backups" in listing && backups.length === 0 && (
          <p className="text-sm text-muted-foreground">There are no backups yet.</p>
        )}
        {backups.length > 0 && (
          <RadioGroup aria-label="Backups" value={chosen} onValueChange={(value) => setChosen(value as string)}>
            {backups.map((backup) => (
              <RadioGroupItem
                key={backup.name}
                value={backup.name}
                disabled={!("tasks" in backup)}
                hint={"tasks" in backup ? backup.name : backup.error}
              >
                {formatDateLabel(backup.date, today)} ·{" "}
                {"tasks" in backup
                  ? backup.tasks.length === 1
                    ? "1 task"
                    : `${backup.tasks.length} tasks`
                  : "unreadable"}
              </RadioGroupItem>
            ))}
          </RadioGroup>
        )}
        <DialogFooter>
          <DialogClose>Cancel</DialogClose>
          <Button type="button" onClick={preview} disabled={!backups.some((b) => b.name === chosen && "tasks" in b)}>
            Preview…
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
