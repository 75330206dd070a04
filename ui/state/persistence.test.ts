import { describe, expect, it } from "vitest";
import { encodeTasks } from "../domain/codec";
import { MemoryStorage } from "../testing/memoryStorage";
import { TASKS_KEY, TaskPersistence, UNREADABLE_KEY } from "./persistence";
import { sampleTasks } from "../domain/sample";
import { TaskSource } from "./taskSource";
import type { Task } from "../domain/task";
import { makeTask } from "../testing/testTasks.mjs";

const NOW = new Date(2025, 0, 5, 12);

function stored(text: string): MemoryStorage {
  return new MemoryStorage({ [TASKS_KEY]: text });
}

const good = {
  id: "g",
  name: "Good",
  date: "2025-01-05",
  completed: true,
  totalFocusTime: 60,
  isRunning: false,
  startedAt: null,
  focusIntervals: [{ start: 1, end: 61_001 }],
};
const goodTask: Task = { ...good };

describe("read on first start", () => {
  it("returns the sample, writing nothing; once saved, the next start reads it without a new sample", () => {
    const storage = new MemoryStorage();
    const persistence = new TaskPersistence(storage);
    const tasks = persistence.read(NOW)!;
    expect(tasks).toEqual(sampleTasks(NOW));
    expect(storage.writes).toEqual([]);
    expect(persistence.save(tasks)).toBe(true);
    expect(storage.writes).toEqual([{ key: TASKS_KEY, value: encodeTasks(tasks) }]);
    expect(new TaskPersistence(storage).read(new Date(2025, 0, 9))).toEqual(tasks);
    expect(storage.writes).toHaveLength(1);
  });

  it("still returns the sample when it cannot be stored", () => {
    const storage = new MemoryStorage();
    const persistence = new TaskPersistence(storage);
    storage.failWrites = true;
    expect(persistence.read(NOW)).toEqual(sampleTasks(NOW));
    expect(persistence.save(sampleTasks(NOW))).toBe(false);
    expect(storage.values.size).toBe(0);
  });
});

describe("read on stored text", () => {
  it.each([
    ["an empty array", "[]"],
    ["an object", '{"tasks":[]}'],
    ["a number", "42"],
    ["null", "null"],
    ["a string", '"[]"'],
    ["text that is not JSON", "[{oops"],
    ["empty text", ""],
  ])("gives an empty list and no sample for %s", (_, text) => {
    const storage = stored(text);
    const persistence = new TaskPersistence(storage);
    expect(persistence.read(NOW)).toEqual([]);
    expect(storage.values.get(TASKS_KEY)).toBe(text);
  });

  it("gives nothing when storage cannot be read, and the window starts on an empty list", () => {
    const storage = stored("[]");
    storage.failReads = true;
    expect(new TaskPersistence(storage).read(NOW)).toBeNull();
    expect(new TaskSource(storage).load(NOW)).toEqual([]);
  });

  it.each([
    ["null", null, null],
    ["a number", 7, null],
    ["an array", [good], null],
    ["a task without date", { id: "x", name: "n" }, null],
    ["a task whose id is a number", { ...good, id: 5 }, null],
    ["a task whose name is null", { ...good, name: null }, null],
    [
      "only the three texts, untrimmed",
      { id: " x ", name: " n ", date: "soon" },
      makeTask({ id: " x ", name: " n ", date: "soon" }),
    ],
    [
      'completed "true" and isRunning 1',
      { ...good, completed: "true", isRunning: 1 },
      { ...goodTask, completed: false, isRunning: false },
    ],
    ["negative fractional total", { ...good, totalFocusTime: -1.5 }, { ...goodTask, totalFocusTime: -1.5 }],
    ["a total that is text", { ...good, totalFocusTime: "60" }, { ...goodTask, totalFocusTime: 0 }],
    ["no total, no start", { id: "g", name: "Good", date: "d" }, makeTask({ id: "g", name: "Good", date: "d" })],
    ["a start that is text", { ...good, startedAt: "1" }, goodTask],
    [
      "a running task, with a member of a newer version",
      { ...good, isRunning: true, startedAt: 5, colour: "red" },
      { ...goodTask, isRunning: true, startedAt: 5, unknownFields: { colour: "red" } },
    ],
    // Numbers JSON can hold but no clock or timer gives: Infinity (1e400) and beyond 100 years.
    ["an infinite total", '{"totalFocusTime":1e400}', { ...goodTask, totalFocusTime: 0 }],
    ["a total of 1e308", '{"totalFocusTime":1e308}', { ...goodTask, totalFocusTime: 0 }],
    ["a total just past 100 years", { ...good, totalFocusTime: -3_155_760_001 }, { ...goodTask, totalFocusTime: 0 }],
    [
      "a total of 100 years",
      { ...good, totalFocusTime: 3_155_760_000 },
      { ...goodTask, totalFocusTime: 3_155_760_000 },
    ],
    ["an infinite start", '{"isRunning":true,"startedAt":-1e400}', { ...goodTask, isRunning: true, startedAt: null }],
    ["a start no Date can hold", { ...good, startedAt: 8.7e15 }, goodTask],
    ["intervals as an object", { ...good, focusIntervals: { start: 1, end: 2 } }, { ...goodTask, focusIntervals: [] }],
    ["a task with an estimate", { ...good, estimateSeconds: 5400 }, { ...goodTask, estimateSeconds: 5400 }],
    ["an estimate that is text", { ...good, estimateSeconds: "5400" }, goodTask],
    ["an estimate of zero", { ...good, estimateSeconds: 0 }, goodTask],
    ["a fractional estimate", { ...good, estimateSeconds: 1.5 }, goodTask],
    ["an infinite estimate", '{"estimateSeconds":1e400}', goodTask],
  ])("element that is %s", (_, element, expected) => {
    // A string stands for members written over `good` as raw JSON, for numbers JSON.stringify cannot write.
    const text =
      typeof element === "string"
        ? `[${JSON.stringify(good)},${JSON.stringify(good).replace(/}$/, "," + element.slice(1))},${JSON.stringify(good)}]`
        : JSON.stringify([good, element, good]);
    const tasks = new TaskPersistence(stored(text)).read(NOW);
    expect(tasks).toEqual(expected === null ? [goodTask, goodTask] : [goodTask, expected, goodTask]);
  });

  it("drops bad intervals one by one", () => {
    const intervals = [
      { start: 5, end: 5 },
      { start: 10, end: 5 },
      null,
      [1, 2],
      { start: "1", end: 2 },
      { start: 1 },
      { start: -Number.MAX_VALUE, end: 2 },
      { end: 9, start: 3, x: 1 },
    ];
    const [task] = new TaskPersistence(stored(JSON.stringify([{ ...good, focusIntervals: intervals }]))).read(NOW)!;
    expect(task!.focusIntervals).toStrictEqual([
      { start: 5, end: 5 },
      { start: 3, end: 9 },
    ]);
  });

  it("loads two running tasks as running, counting from their stored starts", () => {
    const text = JSON.stringify([
      { ...good, isRunning: true, startedAt: 100 },
      { ...good, id: "h", isRunning: true, startedAt: 200 },
    ]);
    expect(new TaskPersistence(stored(text)).read(NOW)!.map((t) => [t.isRunning, t.startedAt])).toEqual([
      [true, 100],
      [true, 200],
    ]);
  });
});

describe("save", () => {
  it("writes compact JSON with the members in their fixed order, whatever the records carry", () => {
    const scrambled = {
      focusIntervals: [{ end: 2, start: 1, extra: 0 }],
      startedAt: 9,
      isRunning: true,
      totalFocusTime: 3,
      completed: false,
      date: "2025-01-05",
      name: 'He said "hi"',
      id: "q",
      extra: 1,
    };
    const storage = new MemoryStorage();
    const persistence = new TaskPersistence(storage);
    expect(persistence.save([scrambled as Task])).toBe(true);
    expect(storage.values.get(TASKS_KEY)).toBe(
      '[{"id":"q","name":"He said \\"hi\\"","date":"2025-01-05","completed":false,"totalFocusTime":3,"isRunning":true,"startedAt":9,"focusIntervals":[{"start":1,"end":2}]}]',
    );
    expect(persistence.read(NOW)).toStrictEqual([
      {
        id: "q",
        name: 'He said "hi"',
        date: "2025-01-05",
        completed: false,
        totalFocusTime: 3,
        isRunning: true,
        startedAt: 9,
        focusIntervals: [{ start: 1, end: 2 }],
      },
    ]);
  });

  it("writes an estimate last, and a task without one exactly as before", () => {
    const storage = new MemoryStorage();
    const persistence = new TaskPersistence(storage);
    persistence.save([{ ...goodTask, estimateSeconds: 2700 }, goodTask]);
    const text = storage.values.get(TASKS_KEY)!;
    expect(text).toBe(`[${JSON.stringify(good).slice(0, -1)},"estimateSeconds":2700},${JSON.stringify(good)}]`);
    expect(persistence.read(NOW)).toStrictEqual([{ ...goodTask, estimateSeconds: 2700 }, goodTask]);
  });

  it("answers false without throwing when the write fails, leaving the stored text", () => {
    const storage = stored("[]");
    const persistence = new TaskPersistence(storage);
    storage.failWrites = true;
    expect(persistence.save([goodTask])).toBe(false);
    expect(storage.values.get(TASKS_KEY)).toBe("[]");
  });
});

describe("unreadable stored text is kept aside before it is replaced", () => {
  const partlyBad = JSON.stringify([good, { id: 1 }]);

  it.each([
    ["text that is not JSON", "{not json", []],
    ["JSON that is not an array", '{"version":2,"tasks":[]}', []],
    ["an array with a dropped element", partlyBad, [goodTask]],
    [
      "an array with a dropped interval",
      JSON.stringify([{ ...good, focusIntervals: [{ start: 2, end: 1 }] }]),
      [{ ...goodTask, focusIntervals: [] }],
    ],
    [
      "intervals that are not an array",
      JSON.stringify([{ ...good, focusIntervals: "lots" }]),
      [{ ...goodTask, focusIntervals: [] }],
    ],
  ])("copies %s", (_, text, expected) => {
    const storage = stored(text);
    const persistence = new TaskPersistence(storage);
    expect(persistence.read(NOW)).toEqual(expected);
    expect(persistence.save(expected)).toBe(true);
    expect(storage.values.get(UNREADABLE_KEY)).toBe(text);
    expect(storage.values.get(TASKS_KEY)).toBe(encodeTasks(expected));
  });

  it.each([
    ["a clean list", JSON.stringify([good])],
    ["a list whose unknown members were dropped", JSON.stringify([{ ...good, colour: "red" }])],
    ["empty text", ""],
  ])("makes no copy of %s", (_, text) => {
    const storage = stored(text);
    const persistence = new TaskPersistence(storage);
    persistence.save(persistence.read(NOW)!);
    expect([...storage.values.keys()]).toEqual([TASKS_KEY]);
  });

  it("copies the same text once when both windows read it, and keeps an earlier copy that differs", () => {
    const storage = new MemoryStorage({ [TASKS_KEY]: "oops", [UNREADABLE_KEY]: "older" });
    const [main, popup] = [new TaskPersistence(storage), new TaskPersistence(storage)];
    main.read(NOW);
    popup.read(NOW);
    main.save([]);
    popup.save([]);
    expect(Object.fromEntries(storage.values)).toEqual({
      [TASKS_KEY]: "[]",
      [UNREADABLE_KEY]: "older",
      [`${UNREADABLE_KEY}-2`]: "oops",
    });
  });

  it("does not replace the text while the copy cannot be stored, and copies it once there is room", () => {
    const storage = stored(partlyBad);
    const persistence = new TaskPersistence(storage);
    storage.quota = TASKS_KEY.length + partlyBad.length + 10;
    const tasks = persistence.read(NOW)!;
    expect(persistence.save(tasks)).toBe(false);
    expect([...storage.values]).toEqual([[TASKS_KEY, partlyBad]]);

    storage.quota = Infinity;
    expect(persistence.save(tasks)).toBe(true);
    expect(storage.values.get(UNREADABLE_KEY)).toBe(partlyBad);
    expect(storage.values.get(TASKS_KEY)).toBe(encodeTasks(tasks));
  });

  it("lets saves through again once the stored text reads cleanly", () => {
    const storage = stored("oops");
    const persistence = new TaskPersistence(storage);
    storage.quota = TASKS_KEY.length + 10;
    persistence.read(NOW);
    storage.values.set(TASKS_KEY, "[]"); // another window managed to replace it
    expect(persistence.read(NOW)).toEqual([]);
    expect(persistence.save([])).toBe(true);
  });
});
