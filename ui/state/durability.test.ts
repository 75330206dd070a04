import { describe, expect, test, vi } from "vitest";
import { encodeTasks } from "../domain/codec";
import type { JournalName, JournalPort } from "../platform/journal";
import { journalText } from "../platform/journal";
import { MemoryStorage } from "../testing/memoryStorage";
import { TASKS_KEY } from "./persistence";
import { TASKS_REVISION_KEY } from "./revision";
import type { Task } from "../domain/task";
import { SAVE_RETRY_MS } from "./taskSaver";
import { T0, testStore, runOnFakeClock } from "../testing/testStore";
import { makeTask } from "../testing/testTasks.mjs";

const today = "2025-01-05";

/** The shell's copies on disk, answering at once; `failWrites` as a full or read-only disk. */
class FakeJournal implements JournalPort {
  readonly copies = new Map<JournalName, string>();
  readonly writes: Array<{ revision: number; text: string }> = [];
  failWrites = false;
  noShell = false;

  read(name: JournalName): Promise<string | null> {
    if (this.noShell) return Promise.reject(new Error("no native shell"));
    return Promise.resolve(this.copies.get(name) ?? null);
  }

  write(name: JournalName, revision: number, text: string): Promise<boolean> {
    if (this.noShell) return Promise.reject(new Error("no native shell"));
    this.writes.push({ revision, text });
    if (this.failWrites) return Promise.resolve(false);
    this.copies.set(name, text);
    return Promise.resolve(true);
  }

  copy(): { revision: number; tasks: Task[] } {
    return JSON.parse(this.copies.get("tasks")!) as { revision: number; tasks: Task[] };
  }
}

function storageWith(tasks: Task[] | null, revision?: number): MemoryStorage {
  const values: Record<string, string> = {};
  if (tasks) values[TASKS_KEY] = encodeTasks(tasks);
  if (revision !== undefined) values[TASKS_REVISION_KEY] = String(revision);
  return new MemoryStorage(values);
}

/** A store on `storage` and `journal`, whose new ids count fresh-1, fresh-2, ... */
function startStore(storage: MemoryStorage, journal: FakeJournal) {
  let ids = 0;
  return testStore({ storage, journal, newId: () => `fresh-${++ids}` });
}

/** Lets the journal's answers arrive. */
const settle = () => vi.advanceTimersByTimeAsync(0);
const storedRevision = (storage: MemoryStorage) => Number(storage.values.get(TASKS_REVISION_KEY));
const storedNames = (storage: MemoryStorage) =>
  (JSON.parse(storage.values.get(TASKS_KEY)!) as Task[]).map((task) => task.name);

runOnFakeClock();

describe("the copy on disk", () => {
  test("first start: the copy is made; each change counts one revision in storage and in the copy", async () => {
    const storage = storageWith(null);
    const journal = new FakeJournal();
    const { store } = startStore(storage, journal);
    await settle();
    expect(journal.copy()).toEqual({ revision: 0, tasks: JSON.parse(storage.values.get(TASKS_KEY)!) });
    store.addTask("Water the plants");
    await settle();
    expect(storedRevision(storage)).toBe(1);
    expect(journal.copy().revision).toBe(1);
    expect(journal.copy().tasks.map((task) => task.name)).toContain("Water the plants");
    // The revision is stored after the list it labels.
    const keys = storage.writes.map((write) => write.key);
    expect(keys.slice(-2)).toEqual([TASKS_KEY, TASKS_REVISION_KEY]);
  });

  test("a copy newer than storage (the engine lost its last writes) becomes the list; its stopped timer stays stopped", async () => {
    const running = makeTask({ id: "a", name: "A", date: today, isRunning: true, startedAt: T0 - 60_000 });
    const stopped = { ...running, isRunning: false, startedAt: null, totalFocusTime: 50 };
    const storage = storageWith([running], 7);
    const journal = new FakeJournal();
    journal.copies.set("tasks", journalText(9, "tasks", encodeTasks([stopped, makeTask({ id: "b", name: "B" })])));
    const { store, titles } = startStore(storage, journal);
    await settle();
    expect(store.getState().tasks.map((task) => [task.name, task.isRunning])).toEqual([
      ["A", false],
      ["B", false],
    ]);
    expect(titles.at(-1)).toBe("");
    expect(vi.getTimerCount()).toBe(0);
    expect(storedNames(storage)).toEqual(["A", "B"]);
    expect(storedRevision(storage)).toBe(10);
    expect(journal.copy().revision).toBe(10);
  });

  test.each([
    ["storage newer than the copy", 5, 4, ["Stored"]],
    ["the same revision and the same list", 5, 5, ["Stored"]],
    // Written by something that does not count revisions: storage is as new.
    ["the same revision, another list", 5, 5, ["Stored"]],
    // The list reached storage, its revision did not: the copy holds that list.
    ["storage's revision behind its list", 4, 5, ["Copied"]],
  ])("%s", async (name, storedAt, copiedAt, expected) => {
    const storedTask = makeTask({ id: "s", name: "Stored" });
    const copied =
      name.includes("another") || name.includes("behind") ? [makeTask({ id: "c", name: "Copied" })] : [storedTask];
    const storage = storageWith([storedTask], storedAt);
    const journal = new FakeJournal();
    journal.copies.set("tasks", journalText(copiedAt, "tasks", encodeTasks(copied)));
    const { store } = startStore(storage, journal);
    await settle();
    expect(store.getState().tasks.map((task) => task.name)).toEqual(expected);
    expect(journal.copy().tasks.map((task) => task.name)).toEqual(expected);
    expect(journal.copy().revision).toBeGreaterThanOrEqual(storedAt);
  });

  test("a change made before the copy was read is kept on top of the newer copy", async () => {
    const storage = storageWith([makeTask({ id: "a", name: "A", date: today })], 1);
    const journal = new FakeJournal();
    journal.copies.set("tasks", journalText(3, "tasks", encodeTasks([makeTask({ id: "b", name: "B", date: today })])));
    const { store } = startStore(storage, journal);
    store.addTask("Typed at once");
    await settle();
    expect(store.getState().tasks.map((task) => task.name)).toEqual(["B", "Typed at once"]);
    expect(journal.copy().tasks.map((task) => task.name)).toEqual(["B", "Typed at once"]);
  });

  test("without a shell nothing is sent and nothing fails", async () => {
    const storage = storageWith([]);
    const journal = new FakeJournal();
    journal.noShell = true;
    const { store } = startStore(storage, journal);
    await settle();
    store.addTask("Only in storage");
    await settle();
    expect(store.getState().saveFailed).toBe(false);
    expect(journal.writes).toEqual([]);
  });
});

describe("a copy that cannot be written", () => {
  test("shows at start, is tried again by itself, and clears once a write reaches the disk", async () => {
    const storage = storageWith([], 2);
    const journal = new FakeJournal();
    journal.failWrites = true;
    const { store } = startStore(storage, journal);
    await settle();
    expect(store.getState().saveFailed).toBe(true);
    store.addTask("Typed while full");
    await settle();
    expect(store.getState().saveFailed).toBe(true);
    const tries = journal.writes.length;
    await vi.advanceTimersByTimeAsync(SAVE_RETRY_MS);
    expect(journal.writes.length).toBe(tries + 1);
    journal.failWrites = false; // space came back; the user does nothing
    await vi.advanceTimersByTimeAsync(SAVE_RETRY_MS);
    expect(store.getState().saveFailed).toBe(false);
    expect(journal.copy().tasks.map((task) => task.name)).toEqual(["Typed while full"]);
    const settled = journal.writes.length;
    await vi.advanceTimersByTimeAsync(10 * SAVE_RETRY_MS);
    expect(journal.writes.length).toBe(settled); // no more periodic work
  });

  test("a burst of changes while a write is on its way is sent as one write of the newest list", async () => {
    const storage = storageWith([], 0);
    const journal = new FakeJournal();
    const { store } = startStore(storage, journal);
    await settle();
    const before = journal.writes.length;
    for (const name of ["One", "Two", "Three", "Four"]) store.addTask(name);
    await settle();
    expect(journal.writes.length - before).toBe(2);
    expect(journal.copy()).toEqual({ revision: 4, tasks: JSON.parse(storage.values.get(TASKS_KEY)!) });
  });
});

describe("a reload while storage cannot be written", () => {
  test("keeps this window's unsaved change, adds the other window's, and keeps the warning until a write succeeds", async () => {
    const storage = storageWith([makeTask({ id: "a", name: "A", date: today })], 1);
    const journal = new FakeJournal();
    const { store } = startStore(storage, journal);
    await settle();
    storage.failWrites = true;
    store.addTask("Unsaved here");
    expect(store.getState().saveFailed).toBe(true);
    // The other window (whose smaller write still fit) deleted A and added B.
    storage.values.set(TASKS_KEY, encodeTasks([makeTask({ id: "b", name: "B", date: today })]));
    store.storageChanged(TASKS_KEY);
    await settle();
    expect(store.getState().tasks.map((task) => task.name)).toEqual(["B", "Unsaved here"]);
    expect(store.getState().saveFailed).toBe(true);
    storage.failWrites = false;
    await vi.advanceTimersByTimeAsync(SAVE_RETRY_MS);
    expect(store.getState().saveFailed).toBe(false);
    expect(storedNames(storage)).toEqual(["B", "Unsaved here"]);
  });

  test("with storage working, the other window's list is taken as it is", async () => {
    const storage = storageWith([makeTask({ id: "a", name: "A", date: today })], 1);
    const journal = new FakeJournal();
    const { store } = startStore(storage, journal);
    await settle();
    store.toggleTaskRunning("a");
    // The other window stopped A after it heard of the start.
    storage.values.set(TASKS_KEY, encodeTasks([makeTask({ id: "a", name: "A", date: today, totalFocusTime: 3 })]));
    store.storageChanged(TASKS_KEY);
    expect(store.getState().tasks.map((task) => task.isRunning)).toEqual([false]);
  });
});

test("duplicate ids are repaired on load and written back; each operation acts on its own task", async () => {
  const twins = [
    makeTask({ id: "same", name: "First", date: today }),
    makeTask({ id: "same", name: "Second", date: today }),
    makeTask({ id: "same", name: "Third", date: today }),
  ];
  const storage = storageWith(twins, 4);
  const journal = new FakeJournal();
  const { store } = startStore(storage, journal);
  await settle();
  const ids = store.getState().tasks.map((task) => task.id);
  expect(ids).toEqual(["same", "fresh-1", "fresh-2"]);
  expect(JSON.parse(storage.values.get(TASKS_KEY)!).map((task: Task) => task.id)).toEqual(ids);
  expect(journal.copy().tasks.map((task) => task.id)).toEqual(ids);
  store.deleteTask("fresh-1");
  expect(store.getState().tasks.map((task) => task.name)).toEqual(["First", "Third"]);
});
