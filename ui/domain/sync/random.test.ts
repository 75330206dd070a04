import { describe, expect, it } from "vitest";
import { stampKey } from "./hlc";
import { mergeRecords } from "./merge";
import { compactOwn } from "./snapshot";
import { Recorder } from "./recorder";
import type { SyncRecord } from "./records";

/** A small seeded generator (mulberry32), so a failing case can be replayed by its seed. */
function generator(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const T = 1_700_000_000_000;
const NAMES = ["Email", "Plan", "Code", "Read"];
const DATES = ["2025-01-05", "2025-01-06"];
const KEYS = ["V", "k", "V", "a", "Vk"];

interface Device {
  recorder: Recorder;
  known: Map<string, SyncRecord>;
  skewMs: number;
}

function shuffled<T>(items: readonly T[], random: () => number): T[] {
  const copy = [...items];
  for (let i = copy.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [copy[i], copy[j]] = [copy[j]!, copy[i]!];
  }
  return copy;
}

/** Three devices, one of them 10 minutes behind, editing apart and hearing of each other in bits. */
function simulate(seed: number, steps = 40) {
  const random = generator(seed);
  const pick = <T>(items: readonly T[]): T => items[Math.floor(random() * items.length)]!;
  const devices: Device[] = [
    { recorder: new Recorder("a"), known: new Map(), skewMs: 0 },
    { recorder: new Recorder("b"), known: new Map(), skewMs: 1500 },
    { recorder: new Recorder("c"), known: new Map(), skewMs: -10 * 60_000 },
  ];
  const ids: string[] = [];
  let now = T;
  for (let step = 0; step < steps; step++) {
    now += Math.floor(random() * 4000);
    const device = pick(devices);
    const wall = now + device.skewMs;
    const view = mergeRecords(device.known.values());
    const task = view.tasks.length ? pick(view.tasks) : null;
    const anyId = ids.length ? pick(ids) : null;
    const { recorder } = device;
    const roll = random();
    let record: SyncRecord | null = null;
    if (roll < 0.2 || !task || !anyId) {
      const id = random() < 0.9 || !anyId ? `t${ids.push(`t${ids.length}`) - 1}` : anyId;
      record = recorder.add(wall, id, pick(NAMES), pick(DATES), pick(KEYS));
    } else if (roll < 0.3) record = recorder.set(wall, anyId, "name", pick(NAMES));
    else if (roll < 0.38) record = recorder.set(wall, task.id, "completed", !task.completed);
    else if (roll < 0.43) record = recorder.set(wall, task.id, "date", pick(DATES));
    else if (roll < 0.5) record = recorder.set(wall, task.id, "order", pick(KEYS));
    else if (roll < 0.57) record = recorder.delete(wall, anyId);
    else if (roll < 0.67 && !task.completed) record = recorder.start(wall, task.id);
    else if (roll < 0.75 && view.running) record = recorder.stop(wall, view.running.taskId, view.running.start);
    else if (roll < 0.78) record = recorder.stretch(wall, task.id, wall - 90_000, wall - 30_000);
    else {
      // Hears part of what another device knows, as a sync tool delivers files one by one.
      const other = pick(devices.filter((d) => d !== device));
      for (const [key, heard] of other.known) {
        if (random() < 0.6) {
          device.known.set(key, heard);
          recorder.see(heard.stamp, wall);
        }
      }
    }
    if (record) device.known.set(stampKey(record.stamp), record);
  }
  return { devices, random };
}

/** Deep comparison through JSON first: a few thousand toEqual calls on lists are slow. */
function expectSame(actual: unknown, expected: unknown, label: string): void {
  if (JSON.stringify(actual) !== JSON.stringify(expected)) expect(actual, label).toEqual(expected);
}

describe("devices that have the same records show the same list, compacted or not", () => {
  const blocks = [1, 51, 101, 151, 201, 251];
  it.each(blocks)("whatever order and how often the records arrived, in 50 seeded cases from seed %i", (first) => {
    for (let seed = first; seed < first + 50; seed++) {
      const { devices, random } = simulate(seed);
      for (const device of devices) {
        const records = [...device.known.values()];
        const again = [...shuffled(records, random), ...records.slice(0, Math.floor(records.length / 3))];
        expectSame(
          mergeRecords(again),
          mergeRecords(records),
          `seed ${seed}, partial set of ${device.recorder.device}`,
        );
      }
      const all = new Map(devices.flatMap((device) => [...device.known]));
      const views = devices.map((device) => {
        const missing = shuffled([...all.values()], random).filter((r) => !device.known.has(stampKey(r.stamp)));
        return mergeRecords([...device.known.values(), ...missing]);
      });
      expectSame(views[1], views[0], `seed ${seed}`);
      expectSame(views[2], views[0], `seed ${seed}`);
      for (const { recorder } of devices) {
        const own = [...all.values()].filter((r) => r.stamp.device === recorder.device);
        const others = [...all.values()].filter((r) => r.stamp.device !== recorder.device);
        const compacted = compactOwn(shuffled(own, random), all.values(), T + 86_400_000);
        expectSame(mergeRecords([...compacted, ...others]), views[0], `seed ${seed}, compacted by ${recorder.device}`);
      }
      const { tasks, running } = views[0]!;
      const runningTasks = tasks.filter((task) => task.isRunning);
      expect(runningTasks.map((task) => task.id)).toEqual(running ? [running.taskId] : []);
      expect(runningTasks.every((task) => !task.completed)).toBe(true);
    }
  });
});
