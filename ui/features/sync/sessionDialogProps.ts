import type { SyncSession } from "../../state/syncSession";

/** What the sync menu hands each of its dialogs. */
export interface SessionDialogProps {
  session: SyncSession;
  open: boolean;
  onClose: () => void;
}
