import { useId, useState } from "react";
import { MenuItem, MenuNote } from "../../kit/menu";
import { FolderSyncIcon, RenameIcon, StopSyncIcon } from "../../kit/icons";
import { useSync, useSyncStatus } from "../shared/syncContext";
import { syncStatusLine } from "./syncStatusLine";

/** The "Your data" section's sync items: choose the folder, or, once set, its status, the device's name and the way out. */
export function SyncMenuItems() {
  const { session, openDialog } = useSync();
  const status = useSyncStatus();
  const noteId = useId();
  // The menu is drawn afresh each time it opens: "just now" is as of then.
  const [openedAt] = useState(Date.now);
  const folder = status.settings?.folder ?? null;
  if (!session || folder === null) {
    return (
      <MenuItem disabled={!session} onClick={() => void session?.chooseFolder()}>
        <FolderSyncIcon aria-hidden />
        Sync folder…
      </MenuItem>
    );
  }
  return (
    <>
      <MenuItem aria-describedby={noteId} onClick={() => void session.chooseFolder()}>
        <FolderSyncIcon aria-hidden />
        Sync folder…
      </MenuItem>
      <MenuNote id={noteId} data-slot="sync-status" data-problem={status.problem !== null || undefined}>
        {syncStatusLine(status, openedAt)}
      </MenuNote>
      <MenuItem onClick={() => openDialog("device-name")}>
        <RenameIcon aria-hidden />
        Device name: {status.settings?.deviceName}…
      </MenuItem>
      <MenuItem onClick={() => openDialog("stop")}>
        <StopSyncIcon aria-hidden />
        Stop syncing…
      </MenuItem>
    </>
  );
}
