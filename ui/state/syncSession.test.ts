import { describe, expect, test, vi } from "vitest";
import { mergeFolder } from "../domain/sync/folderMerge";
import type { Task } from "../domain/task";
import { MemorySyncFolder } from "../testing/memorySyncFolder";
import { testStore, runOnFakeClock, T0 } from "../testing/testStore";
import { makeTask } from "../testing/testTasks.mjs";
import { SYNC_PENDING_KEY } from "./syncLedger";
import { SyncSession, WRITE_DELAY_MS, type SyncedStore } from "./syncSession";
import type { KeyValueStorage } from "../platform/storage";
import type { SyncPort } from "../platform/syncPort";

runOnFakeClock();

const DAY = "2025-01-05";

/** A session as the main window makes it, with timers on the fake clock and merges on this thread. */
function newSession(port: SyncPort, store: SyncedStore, storage: KeyValueStorage) {
  return new SyncSession({
    port,
    store,
    storage,
    now: () => Date.now(),
    setTimeout: (callback, ms) => setTimeout(callback, ms),
    clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
    merge: async (files, own) => mergeFolder(files, own),
  });
}

/** One device: its own store and storage, sharing `folder` with the others. */
function device(folder: MemorySyncFolder, id: string, name: string, tasks: Task[] = []) {
  const port = folder.device(id, name);
  const { store, storage } = testStore({ tasks });
  const session = newSession(port, store, storage);
  session.start();
  /** The records waiting for the folder, as "kind" or "set:field". */
  const pending = (): string[] => {
    const stored = JSON.parse(storage.getItem(SYNC_PENDING_KEY) || '{"records":[]}') as {
      records: { kind: string; field?: string }[];
    };
    return stored.records.map((record) => (record.field ? `${record.kind}:${record.field}` : record.kind));
  };
  const names = () => store.getState().tasks.map((task) => task.name);
  return { port, store, storage, session, pending, names };
}

/** Lets reads, merges and the coalesced write run. */
const settle = () => vi.advanceTimersByTimeAsync(WRITE_DELAY_MS + 10);

const write = makeTask({ id: "w", name: "Write", date: DAY });
const read = makeTask({ id: "r", name: "Read", date: DAY });
const done = makeTask({ id: "d", name: "Done", date: DAY, completed: true });
const old = makeTask({ id: "o", name: "Old", date: "2025-01-03" });

describe("every change of the list is recorded at the store's commit", () => {
  test.each<[string, (store: ReturnType<typeof testStore>["store"]) => void, string[]]>([
    ["add", (store) => store.addTask("Plan"), ["add"]],
    ["rename", (store) => store.renameTask("w", "Write more"), ["set:name"]],
    ["check", (store) => store.toggleTaskCompleted("w"), ["set:completed"]],
    ["uncheck", (store) => store.toggleTaskCompleted("d"), ["set:completed"]],
    ["delete", (store) => store.deleteTask("r"), ["delete"]],
    ["reorder", (store) => store.reorderPendingTasks([read, write]), ["set:order"]],
    ["start", (store) => store.toggleTaskRunning("w"), ["start"]],
    ["carry to today", (store) => store.moveToToday(["o"], DAY), ["set:date"]],
  ])("%s", async (_, act, records) => {
    const folder = new MemorySyncFolder();
    const a = device(folder, "aaaaaaaaaaaaaaaa", "Desk", [write, read, done, old]);
    await settle();
    expect(a.pending()).toEqual([]);
    act(a.store);
    expect(a.pending()).toEqual(records);
    await settle();
    expect(a.pending()).toEqual([]);
  });

  test("a start and a stop: the stop names the start and closes the stretch there", async () => {
    const folder = new MemorySyncFolder();
    const a = device(folder, "aaaaaaaaaaaaaaaa", "Desk", [write]);
    await settle();
    a.store.toggleTaskRunning("w");
    await vi.advanceTimersByTimeAsync(60_000);
    a.store.toggleTaskRunning("w");
    await settle();
    const b = device(folder, "bbbbbbbbbbbbbbbb", "Laptop");
    await settle();
    const task = b.store.getState().tasks[0]!;
    expect(task.isRunning).toBe(false);
    expect(task.totalFocusTime).toBe(60);
  });

  test("nothing is recorded while sync is off", async () => {
    const folder = new MemorySyncFolder();
    const a = device(folder, "aaaaaaaaaaaaaaaa", "Desk", [write]);
    await settle();
    await a.session.stopSyncing();
    a.store.addTask("Plan");
    await settle();
    expect(a.pending()).toEqual([]);
    expect([...folder.files.keys()].filter((path) => path.includes("records-"))).toEqual([]);
  });
});

describe("the merged list", () => {
  test("becomes the store's list in one change that is not an undo step; same names from two devices both stay", async () => {
    const folder = new MemorySyncFolder();
    const a = device(folder, "aaaaaaaaaaaaaaaa", "Desk", [write]);
    await settle();
    const b = device(folder, "bbbbbbbbbbbbbbbb", "Laptop", [makeTask({ id: "w2", name: "Write", date: DAY })]);
    await settle();
    expect(b.names().sort()).toEqual(["Write", "Write"]);
    expect(a.names()).toEqual(["Write", "Write"]);
    a.store.deleteTask("w");
    const offer = a.store.getState().undoOffer;
    b.store.renameTask("w2", "Write twice");
    await settle();
    await settle();
    expect(a.names()).toEqual(["Write twice"]);
    expect(b.names()).toEqual(["Write twice"]);
    expect(b.store.getState().undoOffer).toBeNull();
    expect(offer).not.toBeNull();
  });

  test("keeps what sync does not carry, such as an estimate", async () => {
    const folder = new MemorySyncFolder();
    const a = device(folder, "aaaaaaaaaaaaaaaa", "Desk", [{ ...write, estimateSeconds: 1800 }]);
    await settle();
    const b = device(folder, "bbbbbbbbbbbbbbbb", "Laptop");
    await settle();
    b.store.renameTask("w", "Write it");
    await settle();
    await settle();
    expect(a.store.getState().tasks[0]).toMatchObject({ name: "Write it", estimateSeconds: 1800 });
  });
});

test("own records survive the folder going away, and are written when it comes back", async () => {
  const folder = new MemorySyncFolder();
  const a = device(folder, "aaaaaaaaaaaaaaaa", "Desk", [write]);
  const b = device(folder, "bbbbbbbbbbbbbbbb", "Laptop");
  await settle();
  folder.away = "The sync folder is missing";
  a.store.addTask("Offline");
  await settle();
  expect(a.session.getStatus().problem).toBe("The sync folder is missing");
  expect(a.pending()).toEqual(["add"]);
  // Vorla restarted meanwhile: the records come back from storage.
  a.session.stop();
  const again = newSession(a.port, a.store, a.storage);
  again.start();
  await settle();
  folder.away = null;
  a.port.emit("changed");
  await settle();
  expect(a.pending()).toEqual([]);
  expect(again.getStatus().problem).toBeNull();
  expect(b.names()).toEqual(["Write", "Offline"]);
});

test("another device's start takes the timer over: shown as running there, and the stretch here closes at its start", async () => {
  const folder = new MemorySyncFolder();
  const a = device(folder, "aaaaaaaaaaaaaaaa", "Desk", [write, read]);
  await settle();
  const b = device(folder, "bbbbbbbbbbbbbbbb", "Laptop");
  await settle();
  a.store.toggleTaskRunning("w");
  await settle();
  await settle();
  const takeover = Date.now();
  b.store.toggleTaskRunning("r");
  await settle();
  await settle();
  expect(a.session.getStatus().runningOn).toEqual({ taskId: "r", deviceName: "Laptop" });
  const [w, r] = a.store.getState().tasks;
  expect(r).toMatchObject({ isRunning: true, startedAt: takeover });
  expect(w!.isRunning).toBe(false);
  expect(w!.focusIntervals.at(-1)?.end).toBe(takeover);
  // Stopping it here stops it there.
  a.store.toggleTaskRunning("r");
  await settle();
  await settle();
  expect(b.store.getState().tasks.some((task) => task.isRunning)).toBe(false);
  expect(T0).toBeLessThan(takeover);
});

describe("turning sync on again with the same folder", () => {
  /** A and B synced; A stops syncing, does `offline`, meanwhile B does `elsewhere`; A turns sync on again. */
  async function rejoin(
    offline: (a: ReturnType<typeof device>) => void,
    elsewhere: (b: ReturnType<typeof device>) => void,
  ) {
    const folder = new MemorySyncFolder();
    const a = device(folder, "aaaaaaaaaaaaaaaa", "Desk", [write, read, old]);
    await settle();
    const b = device(folder, "bbbbbbbbbbbbbbbb", "Laptop");
    await settle();
    await a.session.stopSyncing();
    offline(a);
    elsewhere(b);
    await settle();
    await a.session.chooseFolder();
    await settle();
    await settle();
    return { a, b };
  }
  const shown = (d: ReturnType<typeof device>) =>
    d.store
      .getState()
      .tasks.map((task) => `${task.name}${task.completed ? " ✓" : ""}`)
      .sort();

  test.each<[string, (b: ReturnType<typeof device>) => void, string[]]>([
    ["nothing changed elsewhere", () => {}, ["Old", "Plan", "Read ✓", "Write more"]],
    [
      "another task renamed elsewhere",
      (b) => b.store.renameTask("o", "Older"),
      ["Older", "Plan", "Read ✓", "Write more"],
    ],
    ["a task deleted elsewhere", (b) => b.store.deleteTask("o"), ["Plan", "Read ✓", "Write more"]],
  ])("keeps what was done here while it was off, and what was done elsewhere: %s", async (_, elsewhere, expected) => {
    const { a, b } = await rejoin((a) => {
      a.store.renameTask("w", "Write more");
      a.store.addTask("Plan");
      a.store.toggleTaskCompleted("r");
    }, elsewhere);
    expect(shown(a)).toEqual(expected);
    expect(shown(b)).toEqual(expected);
  });

  test("a task deleted here while it was off goes on the other device too", async () => {
    const { a, b } = await rejoin(
      (a) => a.store.deleteTask("r"),
      () => {},
    );
    expect(shown(a)).toEqual(["Old", "Write"]);
    expect(shown(b)).toEqual(["Old", "Write"]);
  });

  test("a reorder here while it was off shows on the other device", async () => {
    const { a, b } = await rejoin(
      (a) => a.store.reorderPendingTasks([read, write]),
      () => {},
    );
    const today = (d: ReturnType<typeof device>) => d.names().filter((name) => name !== "Old");
    expect(today(a)).toEqual(["Read", "Write"]);
    expect(today(b)).toEqual(["Read", "Write"]);
  });

  test("another folder chosen while syncing gets the whole list, and going back brings what was done meanwhile", async () => {
    const first = new MemorySyncFolder();
    const second = new MemorySyncFolder();
    const a = device(first, "aaaaaaaaaaaaaaaa", "Desk", [write, read]);
    await settle();
    const b = device(first, "bbbbbbbbbbbbbbbb", "Laptop");
    const c = device(second, "cccccccccccccccc", "Tablet");
    await settle();
    const moveTo = async (folder: MemorySyncFolder, path: string) => {
      const port = folder.device("aaaaaaaaaaaaaaaa", "Desk", path);
      Object.assign(a.port, {
        read: port.read.bind(port),
        write: port.write.bind(port),
        remove: port.remove.bind(port),
      });
      a.port.current = { ...a.port.current, folder: path };
      a.port.emit("settings");
      await settle();
      await settle();
    };
    await moveTo(second, "/other");
    expect(shown(c)).toEqual(["Read", "Write"]);
    a.store.renameTask("w", "Write more");
    await moveTo(first, "/sync");
    expect(shown(b)).toEqual(["Read", "Write more"]);
  });

  test("sync found off at start, after having synced: what is done then still goes in", async () => {
    const folder = new MemorySyncFolder();
    const a = device(folder, "aaaaaaaaaaaaaaaa", "Desk", [write, read]);
    await settle();
    const b = device(folder, "bbbbbbbbbbbbbbbb", "Laptop");
    await settle();
    // Turned off for the next start (from the command line), then Vorla started again.
    a.session.stop();
    a.port.current = { ...a.port.current, folder: null };
    const again = newSession(a.port, a.store, a.storage);
    again.start();
    await settle();
    a.store.renameTask("w", "Write more");
    b.store.renameTask("r", "Read it");
    await settle();
    await again.chooseFolder();
    await settle();
    await settle();
    expect(shown(a)).toEqual(["Read it", "Write more"]);
    expect(shown(b)).toEqual(["Read it", "Write more"]);
  });
});
