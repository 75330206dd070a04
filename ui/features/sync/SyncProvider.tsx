import { useContext, useEffect, useMemo, useState, type ReactNode } from "react";
import { nativeSync, type SyncPort } from "../../platform/syncPort";
import { browserStorage } from "../../platform/storage";
import { TaskStoreContext } from "../../state/TasksProvider";
import { SyncSession } from "../../state/syncSession";
import { workerMerge } from "../../state/workerMerge";
import { SyncContext, type SyncDialog } from "../shared/syncContext";
import { DeviceNameDialog } from "./DeviceNameDialog";
import { StopSyncingDialog } from "./StopSyncingDialog";

/** The main window's sync with the user's folder and its dialogs; without the app's shell there is none. */
export function SyncProvider({ children, port = nativeSync }: { children: ReactNode; port?: SyncPort }) {
  const store = useContext(TaskStoreContext);
  const [session] = useState(() =>
    store && port.available
      ? new SyncSession({
          port,
          store,
          storage: browserStorage,
          now: () => Date.now(),
          setTimeout: (callback, ms) => window.setTimeout(callback, ms),
          clearTimeout: (handle) => window.clearTimeout(handle as number),
          merge: workerMerge(),
        })
      : null,
  );
  const [dialog, setDialog] = useState<SyncDialog>(null);
  useEffect(() => {
    session?.start();
    return () => session?.stop();
  }, [session]);
  const value = useMemo(() => ({ session, openDialog: setDialog }), [session]);
  const close = () => setDialog(null);
  return (
    <SyncContext.Provider value={value}>
      {children}
      {session && (
        <>
          <DeviceNameDialog session={session} open={dialog === "device-name"} onClose={close} />
          <StopSyncingDialog session={session} open={dialog === "stop"} onClose={close} />
        </>
      )}
    </SyncContext.Provider>
  );
}
