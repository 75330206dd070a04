import { describe, expect, it } from "vitest";
import { sampleTasks } from "../sample";
import type { Task } from "../task";
import { mergeRecords } from "./merge";
import { Recorder } from "./recorder";
import { DAY_MS, type SyncRecord } from "./records";
import { compactOwn, recordsOfList, shouldCompact } from "./snapshot";

const T = 1_700_000_000_000;
const DAY = "2025-01-05";

describe("the list kept before sync", () => {
  it("comes back unchanged from its records, order, checks, stretches and running timer included", () => {
    const running: Task = {
      id: "r1",
      name: "Running",
      date: DAY,
      completed: false,
      totalFocusTime: 0,
      isRunning: true,
      startedAt: T - 5000,
      focusIntervals: [],
    };
    const tasks = [...sampleTasks(new Date(2025, 0, 5, 22)), running];
    const merged = mergeRecords(recordsOfList(new Recorder("a"), tasks, T));
    expect(merged.tasks).toEqual(tasks);
    expect(merged.running).toMatchObject({ taskId: "r1", device: "a", startedAt: T - 5000 });
  });
});

describe("compaction", () => {
  const a = new Recorder("a");
  const b = new Recorder("b");
  const own = [
    a.add(T, "t1", "Draft", DAY, "V"),
    a.set(T + 1, "t1", "name", "Draft two"),
    a.set(T + 2, "t1", "name", "Draft three"),
    a.set(T + 3, "t1", "completed", true),
    a.add(T + 4, "t2", "Gone", DAY, "k"),
    a.stretch(T + 5, "t2", T - 9000, T - 1000),
    a.delete(T + 6, "t2"),
    a.add(T + 7, "t3", "Theirs", DAY, "b"),
  ];
  const theirs = [b.delete(T + 8, "t3")];
  const all = [...own, ...theirs];

  it("drops superseded edits and everything of deleted tasks, and keeps the merged list", () => {
    const compacted = compactOwn(own, all, T + DAY_MS);
    expect(compacted.map((r) => `${r.kind} ${r.taskId}`)).toEqual(["add t1", "set t1", "set t1", "delete t2"]);
    expect(mergeRecords([...compacted, ...theirs])).toEqual(mergeRecords(all));
  });

  it("folds its own stops into their starts, except its latest record, which its clock resumes from", () => {
    const c = new Recorder("c");
    const add = c.add(T, "t1", "Log", DAY, "V");
    const first = c.start(T, "t1");
    const second = c.start(T + 10, "t1");
    const timed = [add, first, c.stop(T + 5, "t1", first.stamp), second];
    const lastStop = c.stop(T + 20, "t1", second.stamp);
    const compacted = compactOwn([...timed, lastStop], [...timed, lastStop], T + 30);
    expect(compacted.map((r) => (r.kind === "start" && r.until ? `start until ${r.until - T}` : r.kind))).toEqual([
      "add",
      "start until 5",
      "start",
      "stop",
    ]);
    expect(mergeRecords(compacted)).toEqual(mergeRecords([...timed, lastStop]));
  });

  it("folds its drops in: a taken-back start still ends the other device's stretch it took over", () => {
    const c = new Recorder("c");
    const d = new Recorder("d");
    const theirs = [d.add(T, "t1", "Read", DAY, "V"), d.start(T, "t1")];
    c.see(theirs[1]!.stamp, T);
    const mine = c.start(T + 60_000, "t1");
    const own: SyncRecord[] = [mine, c.stop(T + 120_000, "t1", mine.stamp), c.drop(T + 130_000, "t1", mine.stamp)];
    own.push(c.set(T + 140_000, "t1", "name", "Read more"));
    const all = [...theirs, ...own];
    const compacted = compactOwn(own, all, T + 150_000);
    expect(compacted.map((r) => r.kind)).toEqual(["start", "set"]);
    expect(mergeRecords([...theirs, ...compacted])).toEqual(mergeRecords(all));
    expect(mergeRecords(all).tasks[0]!.focusIntervals).toEqual([{ start: T, end: T + 60_000 }]);
  });

  it("keeps a delete marker for 60 days", () => {
    const kept = (days: number) => compactOwn(own, all, T + days * DAY_MS).some((r) => r.kind === "delete");
    expect([kept(59.9), kept(60.1)]).toEqual([true, false]);
  });

  it.each([
    [0, 0, 0, false],
    [10_000, 60_000, 30, false],
    [200_000, 90_000, 40, false],
    [200_000, 110_000, 40, true],
    [0, 70_000, 5, true],
    [10_000, 20_000, 1000, false],
    [10_000, 20_000, 1001, true],
  ])(
    "with a %i-character snapshot and %i characters in %i record files after it, compacts: %s",
    (snap, later, files, expected) => {
      expect(shouldCompact(snap, later, files)).toBe(expected);
    },
  );
});
