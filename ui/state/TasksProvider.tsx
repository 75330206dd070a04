import { createContext, useEffect, useState, type ReactNode } from "react";
import { invoke } from "../platform/invoke";
import { nativeJournal } from "../platform/journal";
import { browserStorage, type KeyValueStorage } from "../platform/storage";
import { TaskStore, type TaskStoreDeps } from "./taskStore";
import { useToday } from "./useToday";
import type { TrayTitle } from "../domain/trayTitle";
import type { TaskStatusReport } from "../domain/taskStatus";

export const TaskStoreContext = createContext<TaskStore | null>(null);

function sendTitle({ title, clock }: TrayTitle): void {
  // The clock's parts let the shell step the running time by itself.
  const args = clock
    ? {
        title,
        clockPrefix: clock.prefix,
        clockSuffix: clock.suffix,
        clockSecondsBefore: clock.secondsBefore,
        clockStartedAt: clock.startedAt,
        clockPhase: clock.phaseMs,
        ...(clock.countdownTo === undefined ? {} : { clockCountdownTo: clock.countdownTo, clockSuffix: clock.suffix }),
      }
    : { title };
  // The page never waits for the shell, and a failure (or no shell at all) changes nothing.
  invoke("update_menu_bar_title", args).catch(() => {});
}

function sendStatus(status: TaskStatusReport): void {
  invoke("publish_status", status).catch(() => {});
}

function browserDeps(storage: KeyValueStorage, quietWhenHidden: boolean): TaskStoreDeps {
  return {
    quietWhenHidden,
    storage,
    now: () => Date.now(),
    sendTitle,
    // The main window's store lives as long as the app: it alone keeps the shell's status.
    sendStatus: quietWhenHidden ? undefined : sendStatus,
    setTimeout: (callback, ms) => window.setTimeout(callback, ms),
    clearTimeout: (handle) => window.clearTimeout(handle as number),
    journal: nativeJournal,
  };
}

interface TasksProviderProps {
  children: ReactNode;
  /** Tests hand in their own clock, timers, storage and title sink. */
  deps?: TaskStoreDeps;
  /** The popup: no clock and no title while its window is hidden. */
  quietWhenHidden?: boolean;
}

/** The window's one task store, around everything the window shows. */
export function TasksProvider({ children, deps, quietWhenHidden = false }: TasksProviderProps) {
  const [store] = useState(() => new TaskStore(deps ?? browserDeps(browserStorage, quietWhenHidden)));

  useEffect(() => {
    const onStorage = (event: StorageEvent) => store.storageChanged(event.key);
    const onVisibility = () => store.setViewsHidden(document.visibilityState === "hidden");
    window.addEventListener("storage", onStorage);
    document.addEventListener("visibilitychange", onVisibility);
    onVisibility();
    store.start();
    return () => {
      window.removeEventListener("storage", onStorage);
      document.removeEventListener("visibilitychange", onVisibility);
      store.stop();
    };
  }, [store]);

  // After the start above: the day shown first, then each new day, gets its repeating tasks.
  const today = useToday();
  useEffect(() => store.makeOccurrences(today), [store, today]);

  return <TaskStoreContext.Provider value={store}>{children}</TaskStoreContext.Provider>;
}
