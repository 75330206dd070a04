import { ConfirmDialog } from "../../kit/confirm-dialog";
import type { SessionDialogProps } from "./sessionDialogProps";

/** Asks before the device leaves the sync folder; the folder's files stay for the other devices. */
export function StopSyncingDialog({ session, open, onClose }: SessionDialogProps) {
  return (
    <ConfirmDialog
      data-dialog="stop-syncing"
      open={open}
      title="Stop syncing?"
      description="Your tasks stay on this computer and in the sync folder, but changes here no longer reach your other devices, and theirs no longer reach this one."
      confirmLabel="Stop Syncing"
      onConfirm={() => {
        void session.stopSyncing();
        onClose();
      }}
      onCancel={onClose}
    />
  );
}
