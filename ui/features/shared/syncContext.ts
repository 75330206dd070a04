import { createContext, useContext, useSyncExternalStore } from "react";
import type { SyncSession, SyncStatus } from "../../state/syncSession";

export type SyncDialog = "device-name" | "stop" | null;

export interface SyncContextValue {
  session: SyncSession | null;
  openDialog: (dialog: SyncDialog) => void;
}

/** The main window's sync session (none without the app's shell, or in the popup). */
export const SyncContext = createContext<SyncContextValue>({ session: null, openDialog: () => {} });

const offStatus: SyncStatus = { settings: null, problem: null, syncedAt: null, devices: 0, runningOn: null };
const noSession = () => () => {};

export function useSync(): SyncContextValue {
  return useContext(SyncContext);
}

export function useSyncStatus(): SyncStatus {
  const { session } = useSync();
  return useSyncExternalStore(session?.subscribe ?? noSession, () => session?.getStatus() ?? offStatus);
}
