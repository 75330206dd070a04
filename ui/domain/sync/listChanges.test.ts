import { describe, expect, it } from "vitest";
import { answerAway } from "../away";
import { mergeImport } from "../transfer/merge";
import type { FocusInterval, Task, TaskList } from "../task";
import { changeRecords, stretchSource, type SyncView } from "./listChanges";
import { mergeRecords } from "./merge";
import { Recorder } from "./recorder";
import type { SyncRecord } from "./records";
import { compactOwn } from "./snapshot";

const T = 1_700_000_000_000;
const NOW = T + 600_000;
const DAY = "2025-01-05";
const MIN = 60_000;

/**
 * One task "t1" with a stretch of each owner: a's timer (1–2 min), b's timer
 * (3–4 min) and a's stretch kept from before it joined (−5 to −4 min); then
 * `timer` runs from 8 min: a's, b's, or none.
 */
function folder(timer: "a" | "b" | null) {
  const a = new Recorder("a");
  const b = new Recorder("b");
  const records: SyncRecord[] = [a.add(T, "t1", "Write", DAY, "V"), a.stretch(T, "t1", T - 5 * MIN, T - 4 * MIN)];
  const first = a.start(T + MIN, "t1");
  records.push(first, a.stop(T + 2 * MIN, "t1", first.stamp));
  b.see(records.at(-1)!.stamp, T + 2 * MIN);
  const second = b.start(T + 3 * MIN, "t1");
  records.push(second, b.stop(T + 4 * MIN, "t1", second.stamp));
  a.see(records.at(-1)!.stamp, T + 4 * MIN);
  if (timer) records.push((timer === "a" ? a : b).start(T + 8 * MIN, "t1"));
  return { a, records };
}

const viewOf = (records: SyncRecord[]): SyncView => {
  const merged = mergeRecords(records);
  return { keys: merged.orderKeys, running: merged.running, records: () => records };
};

const span = (from: number, to: number): FocusInterval => ({ start: T + from * MIN, end: T + to * MIN });
const OWN_TIMER = span(1, 2);
const THEIR_TIMER = span(3, 4);
const OWN_KEPT = span(-5, -4);
const edit = (intervals: FocusInterval[]) => (task: Task) => [{ ...task, focusIntervals: intervals }];
const question = (from: number) => ({ taskId: "t1", startedAt: T + 8 * MIN, from: T + from * MIN, to: NOW });

const cases: {
  name: string;
  timer: "a" | "b" | null;
  change: (task: Task) => TaskList;
  shown: FocusInterval[];
  running: boolean;
}[] = [
  {
    name: "removing own timer's stretch",
    timer: null,
    change: edit([OWN_KEPT, THEIR_TIMER]),
    shown: [OWN_KEPT, THEIR_TIMER],
    running: false,
  },
  {
    name: "removing own kept stretch",
    timer: null,
    change: edit([OWN_TIMER, THEIR_TIMER]),
    shown: [OWN_TIMER, THEIR_TIMER],
    running: false,
  },
  {
    name: "shortening own stretch",
    timer: null,
    change: edit([OWN_KEPT, span(1, 1.5), THEIR_TIMER]),
    shown: [OWN_KEPT, span(1, 1.5), THEIR_TIMER],
    running: false,
  },
  {
    name: "clearing every stretch: the other device's stays",
    timer: null,
    change: edit([]),
    shown: [THEIR_TIMER],
    running: false,
  },
  {
    name: "an older backup restored over the task",
    timer: null,
    change: (task) => mergeImport([task], [{ ...task, name: "Write", focusIntervals: [OWN_KEPT] }]).tasks,
    shown: [OWN_KEPT, THEIR_TIMER],
    running: false,
  },
  {
    name: "time away discarded, then stopped",
    timer: "a",
    change: (task) => answerAway([task], question(9), "discard-and-stop", NOW),
    shown: [OWN_KEPT, OWN_TIMER, THEIR_TIMER, span(8, 9)],
    running: false,
  },
  {
    name: "the whole running stretch discarded as time away",
    timer: "a",
    change: (task) => answerAway([task], question(8), "discard-and-stop", NOW),
    shown: [OWN_KEPT, OWN_TIMER, THEIR_TIMER],
    running: false,
  },
  {
    name: "time away discarded, the timer going on",
    timer: "a",
    change: (task) => answerAway([task], question(9), "discard-and-continue", NOW),
    shown: [OWN_KEPT, OWN_TIMER, THEIR_TIMER, span(8, 9)],
    running: true,
  },
  {
    name: "another device's running timer imported as stopped: stopped now, not cut short",
    timer: "b",
    change: (task) => mergeImport([task], [{ ...task, isRunning: false, startedAt: null, name: "Mail" }]).tasks,
    shown: [OWN_KEPT, OWN_TIMER, THEIR_TIMER, { start: T + 8 * MIN, end: NOW }],
    running: false,
  },
];

describe("stretches removed or shortened here", () => {
  it.each(cases)("$name", ({ timer, change, shown, running }) => {
    const { a, records } = folder(timer);
    const before = mergeRecords(records).tasks;
    const view = viewOf(records);
    const after = change(before[0]!);
    const mine = changeRecords(a, before, after, NOW, view);
    const all = [...records, ...mine];
    const merged = mergeRecords(all).tasks[0]!;
    expect(merged.focusIntervals).toEqual(shown);
    expect(merged.isRunning).toBe(running);
    expect(merged.totalFocusTime).toBe(shown.reduce((sum, i) => sum + Math.floor((i.end - i.start) / 1000), 0));
    // The same list, whatever order the records arrive in and after a's compaction.
    expect(mergeRecords(all.toReversed()).tasks).toEqual(mergeRecords(all).tasks);
    const own = all.filter((record) => record.stamp.device === "a");
    const theirs = all.filter((record) => record.stamp.device !== "a");
    expect(mergeRecords([...compactOwn(own, all, NOW), ...theirs]).tasks).toEqual(mergeRecords(all).tasks);
  });

  it("removes, puts back (undo) and removes again the same stretch, each reaching every device", () => {
    const { a, records } = folder(null);
    const all = [...records];
    const step = (change: (task: Task) => TaskList) => {
      const before = mergeRecords(all).tasks;
      all.push(...changeRecords(a, before, change(before[0]!), NOW, viewOf(all)));
      return mergeRecords(all).tasks[0]!.focusIntervals;
    };
    expect(step(edit([OWN_KEPT, THEIR_TIMER]))).toEqual([OWN_KEPT, THEIR_TIMER]);
    expect(step(edit([OWN_KEPT, OWN_TIMER, THEIR_TIMER]))).toEqual([OWN_KEPT, OWN_TIMER, THEIR_TIMER]);
    expect(step(edit([OWN_KEPT, THEIR_TIMER]))).toEqual([OWN_KEPT, THEIR_TIMER]);
  });

  it("lets no device take back another's stretch, even by naming its record", () => {
    const { records } = folder(null);
    expect(stretchSource(records, "a", "t1", THEIR_TIMER)).toBeNull();
    const theirStart = stretchSource(records, "b", "t1", THEIR_TIMER)!;
    const forged = new Recorder("a", records.at(-1)!.stamp).drop(NOW, "t1", theirStart);
    expect(mergeRecords([...records, forged]).tasks[0]!.focusIntervals).toContainEqual(THEIR_TIMER);
  });
});
