import { createContext, useContext, useEffect, useState, useSyncExternalStore, type ReactNode } from "react";
import { nativeSync, type SyncPort } from "../../platform/syncPort";
import { browserStorage } from "../../platform/storage";
import { TaskStoreContext } from "../../state/TasksProvider";
import { SyncSession, type SyncStatus } from "../../state/syncSession";

const SyncContext = createContext<SyncSession | null>(null);

/** The main window's sync with the user's folder; without the app's shell there is none. */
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
        })
      : null,
  );
  useEffect(() => {
    session?.start();
    return () => session?.stop();
  }, [session]);
  return <SyncContext.Provider value={session}>{children}</SyncContext.Provider>;
}

const offStatus: SyncStatus = { settings: null, problem: null, syncedAt: null, devices: 0, runningOn: null };
const noSession = () => () => {};

export function useSyncSession(): SyncSession | null {
  return useContext(SyncContext);
}

export function useSyncStatus(): SyncStatus {
  const session = useSyncSession();
  return useSyncExternalStore(session?.subscribe ?? noSession, () => session?.getStatus() ?? offStatus);
}
