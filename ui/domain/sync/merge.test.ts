import { describe, expect, it } from "vitest";
import { mergeRecords } from "./merge";
import { Recorder } from "./recorder";
import type { SyncRecord } from "./records";

const T = 1_700_000_000_000;
const DAY = "2025-01-05";

const names = (records: SyncRecord[]) => mergeRecords(records).tasks.map((task) => task.name);
const only = (records: SyncRecord[]) => {
  const { tasks } = mergeRecords(records);
  expect(tasks).toHaveLength(1);
  return tasks[0]!;
};

describe("fields", () => {
  it("keeps the latest stamp per field, so edits of different fields on two devices both stay", () => {
    const a = new Recorder("a");
    const b = new Recorder("b");
    const add = a.add(T, "t1", "Write", DAY, "V");
    b.see(add.stamp, T);
    const records = [
      add,
      a.set(T + 10, "t1", "name", "Write report"),
      b.set(T + 20, "t1", "name", "Write the report"),
      a.set(T + 30, "t1", "completed", true),
      b.set(T + 5, "t1", "date", "2025-01-06"),
    ];
    expect(only(records)).toMatchObject({ name: "Write the report", completed: true, date: "2025-01-06" });
    expect(mergeRecords(records.toReversed())).toEqual(mergeRecords(records));
  });

  it("keeps two devices' tasks of the same name", () => {
    const records = [
      new Recorder("a").add(T, "t1", "Email", DAY, "V"),
      new Recorder("b").add(T, "t2", "Email", DAY, "V"),
    ];
    expect(names(records)).toEqual(["Email", "Email"]);
  });

  it("merges a task that both devices already had under the same id", () => {
    const records = [
      new Recorder("a").add(T, "t1", "Email", DAY, "V"),
      new Recorder("b").add(T + 1, "t1", "Mail", DAY, "V"),
    ];
    expect(only(records).name).toBe("Mail");
  });
});

describe("order", () => {
  it("sorts by order key, equal keys by the stamp that set them, then by id", () => {
    const a = new Recorder("a");
    const b = new Recorder("b");
    const records = [
      a.add(T, "t1", "Third", DAY, "k"),
      b.add(T, "t2", "Fourth", DAY, "k"),
      a.add(T + 1, "t3", "First", DAY, "V"),
      b.add(T + 1, "t4", "Second", DAY, "k"),
      a.set(T + 2, "t4", "order", "b"),
    ];
    expect(names(records)).toEqual(["First", "Second", "Third", "Fourth"]);
  });
});

describe("deletes", () => {
  // Who deleted and who edited what, in stamp order; the last column is what the merged list shows.
  const a = new Recorder("a");
  const b = new Recorder("b");
  const add = a.add(T, "t1", "Plan", DAY, "V");
  const renamed = b.set(T + 1, "t1", "name", "Plan week");
  const deleted = a.delete(T + 2, "t1");
  const lateRename = b.set(T + 3, "t1", "name", "Plan month");
  const lateStart = b.start(T + 4, "t1");
  const readd = a.add(T + 5, "t1", "Plan again", DAY, "V");
  const afterReadd = b.set(T + 6, "t1", "completed", true);

  it.each([
    ["a delete wins over changes stamped before it", [add, renamed, deleted], []],
    ["a change stamped after the delete does not bring the task back", [add, deleted, lateRename], []],
    ["nor does a timer start stamped after it", [add, deleted, lateStart], []],
    [
      "a re-add brings it back with only what came after the delete",
      [add, renamed, deleted, lateRename, readd],
      ["Plan again"],
    ],
    ["changes after the re-add count", [add, deleted, readd, afterReadd], ["Plan again"]],
  ])("%s", (_case, records, expected) => {
    const merged = mergeRecords(records);
    expect(merged.tasks.map((task) => task.name)).toEqual(expected);
    expect(merged.running).toBeNull();
    expect(mergeRecords(records.toReversed())).toEqual(merged);
  });

  it("drops focus time stamped before the delete once the task is re-added", () => {
    const owned = new Recorder("c").stretch(T + 1, "t1", T - 60_000, T - 30_000);
    expect(only([add, owned, deleted, readd]).focusIntervals).toEqual([]);
    expect(only([add, owned, readd]).focusIntervals).toHaveLength(1);
  });
});

describe("one timer across devices", () => {
  it("hands the timer over: the earlier stretch ends at the later start", () => {
    const a = new Recorder("a");
    const b = new Recorder("b");
    const records = [a.add(T, "t1", "Code", DAY, "V"), a.add(T, "t2", "Review", DAY, "k"), a.start(T + 1000, "t1")];
    b.see(records[2]!.stamp, T);
    records.push(b.start(T + 61_500, "t2"));
    const merged = mergeRecords(records);
    expect(merged.running).toMatchObject({ taskId: "t2", device: "b", startedAt: T + 61_500 });
    expect(merged.tasks[0]).toMatchObject({
      isRunning: false,
      totalFocusTime: 60,
      focusIntervals: [{ start: T + 1000, end: T + 61_500 }],
    });
    expect(merged.tasks[1]).toMatchObject({ isRunning: true, startedAt: T + 61_500, totalFocusTime: 0 });
  });

  it("resolves two starts in the same millisecond the same way whatever order they arrive in", () => {
    const a = new Recorder("a");
    const b = new Recorder("b");
    const records = [
      a.add(T, "t1", "One", DAY, "V"),
      b.add(T, "t2", "Two", DAY, "k"),
      a.start(T + 500, "t1"),
      b.start(T + 500, "t2"),
    ];
    expect(mergeRecords(records).running).toMatchObject({ taskId: "t2", device: "b" });
    expect(mergeRecords(records.toReversed())).toEqual(mergeRecords(records));
  });

  it("stops another device's timer from any device, and counts whole seconds per stretch", () => {
    const a = new Recorder("a");
    const b = new Recorder("b");
    const start = a.start(T, "t1");
    b.see(start.stamp, T);
    const records: SyncRecord[] = [a.add(T, "t1", "Read", DAY, "V"), start, b.stop(T + 2_900, "t1", start.stamp)];
    records.push(a.stretch(T + 3000, "t1", T - 10_000, T - 8_400));
    expect(mergeRecords(records).running).toBeNull();
    expect(only(records)).toMatchObject({ isRunning: false, startedAt: null, totalFocusTime: 3 });
    expect(only(records).focusIntervals).toEqual([
      { start: T - 10_000, end: T - 8_400 },
      { start: T, end: T + 2_900 },
    ]);
  });

  it.each([
    ["checked off: the stretch ends when checked", "check", [{ start: T, end: T + 5000 }]],
    ["deleted: the stretch goes with the task", "delete", null],
  ])("a running task %s", (_case, action, intervals) => {
    const a = new Recorder("a");
    const records: SyncRecord[] = [a.add(T, "t1", "Call", DAY, "V"), a.start(T, "t1")];
    records.push(action === "check" ? a.set(T + 5000, "t1", "completed", true) : a.delete(T + 5000, "t1"));
    const merged = mergeRecords(records);
    expect(merged.running).toBeNull();
    expect(merged.tasks[0]?.focusIntervals ?? null).toEqual(intervals);
  });

  it("never lets a clock set back count negative time", () => {
    const a = new Recorder("a");
    const start = a.start(T, "t1");
    const records = [a.add(T, "t1", "Call", DAY, "V"), start, a.stop(T - 5000, "t1", start.stamp)];
    expect(only(records)).toMatchObject({ totalFocusTime: 0, focusIntervals: [] });
  });
});
