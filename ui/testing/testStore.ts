import { afterEach, beforeEach, vi } from "vitest";
import type { NewId } from "../domain/ids";
import type { JournalPort } from "../platform/journal";
import { MemoryStorage } from "./memoryStorage";
import { TASKS_KEY } from "../state/persistence";
import type { Task } from "../domain/task";
import { TaskStore, type TaskStoreDeps } from "../state/taskStore";
import type { TrayTitle } from "../domain/trayTitle";

/** The store tests' wall clock at the start of each test: 9:00 on 2025-01-05, local time. */
export const T0 = new Date(2025, 0, 5, 9, 0, 0).getTime();

/** Every test of the file runs on vitest's fake timers, starting at T0. */
export function runOnFakeClock(): void {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(T0);
  });
  afterEach(() => vi.useRealTimers());
}

export interface TestStoreOptions {
  /** The list in storage; none (or null) for a first start. */
  tasks?: Task[] | null;
  /** Storage the test prepared, or shares with another store (the other window). */
  storage?: MemoryStorage;
  /** Holds every timer back that long, as a hidden page's timers are. */
  lateBy?: number;
  quietWhenHidden?: boolean;
  journal?: JournalPort;
  newId?: NewId;
  /** Leaves start() to the test. */
  unstarted?: boolean;
  sendStatus?: TaskStoreDeps["sendStatus"];
}

/** A store on the fake timers and memory storage, with every title it sends. */
export function testStore(options: TestStoreOptions = {}) {
  const { tasks, lateBy = 0 } = options;
  const storage = options.storage ?? new MemoryStorage(tasks ? { [TASKS_KEY]: JSON.stringify(tasks) } : {});
  const sent: TrayTitle[] = [];
  const titles: string[] = [];
  const store = new TaskStore({
    storage,
    now: () => Date.now(),
    sendTitle: (title) => {
      sent.push(title);
      titles.push(title.title);
    },
    setTimeout: (callback, ms) => setTimeout(callback, ms + lateBy),
    clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
    journal: options.journal,
    newId: options.newId,
    quietWhenHidden: options.quietWhenHidden,
    sendStatus: options.sendStatus,
  });
  if (!options.unstarted) store.start();
  /** How many times the list was written to storage. */
  const listWrites = () => storage.writes.filter((write) => write.key === TASKS_KEY).length;
  return { store, storage, titles, sent, listWrites };
}
