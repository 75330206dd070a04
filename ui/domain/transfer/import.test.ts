import { describe, expect, it } from "vitest";
import type { Task } from "../task";
import { parseImportFile } from "./importFile";
import { exportJson } from "./exportText";
import { mergeImport, mergeSummary, runningNote } from "./merge";
import { makeTask } from "../../testing/testTasks.mjs";

const task = (id: string, overrides: Partial<Task> = {}): Task =>
  makeTask({ id, name: id, date: "2026-12-13", ...overrides });

const records = JSON.stringify([task("a"), task("b", { completed: true })]);

describe("reading a file to import", () => {
  it.each([
    ["a bare stored list", records],
    [
      "an export",
      `{"app":"Vorla","version":"0.1.0","exportedAt":"x","range":{"from":null,"to":null},"tasks":${records}}`,
    ],
    ["a backup", `{"revision":7,"tasks":${records}}`],
  ])("takes %s", (_, text) => {
    expect(parseImportFile(text)).toMatchObject({ tasks: [task("a"), task("b", { completed: true })] });
  });

  it("keeps what a newer version wrote through an import and the next export", () => {
    const newer = [{ ...task("a", { carriedFrom: "old" }), goal: { minutes: 5 } }];
    const text = `{"app":"Vorla","format":9,"exportedAt":"x","tasks":${JSON.stringify(newer)}}`;
    const imported = parseImportFile(text);
    expect(imported).toMatchObject({ tasks: [{ carriedFrom: "old", unknownFields: { goal: { minutes: 5 } } }] });
    const again = exportJson("tasks" in imported ? imported.tasks : [], { from: null, to: null }, 0);
    expect(JSON.parse(again).tasks).toEqual(newer);
  });

  it.each([
    ["an export", `{"app":"Vorla","exportedAt":"2026-12-13T10:00:00+01:00","tasks":[]}`, Date.UTC(2026, 11, 13, 9)],
    ["an export whose moment is no time", `{"app":"Vorla","exportedAt":"x","tasks":[]}`, null],
    ["a backup, which has no moment", `{"revision":7,"exportedAt":"2026-12-13T10:00:00Z","tasks":[]}`, null],
    ["a bare stored list", "[]", null],
  ])("reads when %s was written", (_, text, exportedAt) => {
    expect(parseImportFile(text)).toEqual({ tasks: [], exportedAt });
  });

  it.each([
    ["text that is no JSON", "tasks: a, b", "not valid JSON"],
    ["an empty file", "", "not valid JSON"],
    ["another program's JSON", `{"items":${records}}`, "not a Vorla export"],
    ["tasks under an unknown header", `{"app":"Other","tasks":${records}}`, "not a Vorla export"],
    ["a backup with a bad revision", `{"revision":-1,"tasks":${records}}`, "not a Vorla export"],
    ["a number", "42", "not a Vorla export"],
    ["a task without a name", '[{"id":"a","date":"2026-12-13"}]', "damaged"],
    [
      "a stretch that ends before it starts",
      '[{"id":"a","name":"A","date":"d","focusIntervals":[{"start":5,"end":1}]}]',
      "damaged",
    ],
    ["a task that is no object", '[{"id":"a","name":"A","date":"d"}, 3]', "damaged"],
    ["one id twice", JSON.stringify([task("a"), task("a", { name: "A2" })]), "appears twice"],
  ])("refuses %s", (_, text, message) => {
    const result = parseImportFile(text);
    expect("error" in result && result.error).toContain(message);
  });
});

describe("merging by id", () => {
  const running = task("run", { isRunning: true, startedAt: 5000, totalFocusTime: 3 });

  it("replaces same ids in place, adds new ones at the end and keeps the rest", () => {
    const current = [task("a"), task("b"), task("c")];
    const merge = mergeImport(current, [task("d"), task("b", { name: "B2" }), task("c")]);
    expect(merge.tasks.map((t) => `${t.id}:${t.name}`)).toEqual(["a:a", "b:B2", "c:c", "d:d"]);
    expect(mergeSummary(merge)).toBe("1 task will be added, 1 updated, 1 unchanged");
  });

  it("gives back the very list when nothing changes", () => {
    const current = [task("a")];
    const merge = mergeImport(current, [task("a")]);
    expect(merge.tasks).toBe(current);
    expect(mergeSummary(merge)).toBe("0 tasks will be added, 0 updated, 1 unchanged");
  });

  it.each([
    ["a new task", [] as Task[], { added: 1, updated: 0, unchanged: 0 }],
    ["an older stopped copy", [task("run", { totalFocusTime: 3 })], { added: 0, updated: 0, unchanged: 1 }],
    ["a different copy", [task("run", { totalFocusTime: 9 })], { added: 0, updated: 1, unchanged: 0 }],
  ])("a running task in the file arrives stopped over %s, its open stretch not counted", (_, current, counts) => {
    const merge = mergeImport(current, [running]);
    expect(merge).toMatchObject(counts);
    const arrived = merge.tasks.find((t) => t.id === "run")!;
    expect(arrived).toMatchObject({ isRunning: false, startedAt: null, focusIntervals: [] });
    expect(arrived.totalFocusTime).toBe(3);
  });

  it("leaves a task that runs here running when the file holds the same record", () => {
    const merge = mergeImport([running], [running]);
    expect(merge.tasks).toEqual([running]);
    expect(merge.unchanged).toBe(1);
  });
});

describe("a timer running in the file", () => {
  const T = Date.UTC(2026, 11, 13, 10);
  const run = (id: string, startedAt: number) =>
    task(id, { isRunning: true, startedAt, totalFocusTime: 100, focusIntervals: [{ start: 0, end: 100_000 }] });
  const stopped = (id: string, seconds: number, ...stretches: { start: number; end: number }[]) =>
    task(id, { totalFocusTime: 100 + seconds, focusIntervals: [{ start: 0, end: 100_000 }, ...stretches] });

  it.each([
    [
      "is closed where the export was written, counting whole seconds",
      [run("a", T)],
      T + 166_700,
      [stopped("a", 166, { start: T, end: T + 166_700 })],
    ],
    ["loses its open stretch in a file that says no moment", [run("a", T)], null, [stopped("a", 0)]],
    ["counts nothing when the export reads before its start (clock skew)", [run("a", T)], T - 5_000, [stopped("a", 0)]],
    [
      "is closed at the same moment as every other running one",
      [run("a", T), task("b"), run("c", T + 60_000)],
      T + 90_000,
      [
        stopped("a", 90, { start: T, end: T + 90_000 }),
        task("b"),
        stopped("c", 30, { start: T + 60_000, end: T + 90_000 }),
      ],
    ],
  ])("%s", (_, file, exportedAt, arrived) => {
    expect(mergeImport([], file, exportedAt).tasks).toEqual(arrived);
  });

  it("is counted up to the export when read from Vorla's own JSON export", () => {
    const text = exportJson([run("a", T)], { from: null, to: null }, T + 61_000);
    const parsed = parseImportFile(text);
    if ("error" in parsed) throw new Error(parsed.error);
    expect(mergeImport([], parsed.tasks, parsed.exportedAt).tasks).toEqual([
      stopped("a", 61, { start: T, end: T + 61_000 }),
    ]);
  });

  it.each([
    [[task("a")], T, null],
    [[run("a", T)], T, "with the time it ran until the file was exported"],
    [[run("a", T)], null, "without its unfinished stretch"],
  ])("is told of in the preview (%#)", (file, exportedAt, note) => {
    const said = runningNote(file, exportedAt);
    if (note === null) expect(said).toBeNull();
    else expect(said).toContain(note);
  });
});
