import { describe, expect, it } from "vitest";
import { weekdayOfKey } from "./dates";
import { deleteTask } from "./operations";
import { mergeUnsaved } from "./mergeUnsaved";
import { EVERY_DAY, makeOccurrences, occurrenceId, setRepeat, WEEKDAYS } from "./recurring";
import type { Task } from "./task";
import { frozen, makeTask } from "../testing/testTasks.mjs";

// 2026-03-06 is a Friday.
const FRI = "2026-03-06";
const series = (days: readonly number[], last = FRI, changes: Partial<Task> = {}) =>
  frozen([makeTask({ id: "s", name: "Standup", date: last, seriesId: "s", repeat: { days, last }, ...changes })]);
const onDate = (tasks: readonly Task[], date: string) => tasks.filter((task) => task.date === date);

describe("weekdays of dates", () => {
  it.each([
    ["2026-03-08", 0], // Sunday the United States moves its clocks on
    ["2026-03-29", 0], // and Europe
    ["2026-10-25", 0], // Europe moves them back
    ["2026-03-09", 1],
    ["2024-02-29", 4],
    ["2026-03-07", 6],
  ])("%s is day %i", (date, day) => {
    expect(weekdayOfKey(date)).toBe(day);
  });
});

describe("makeOccurrences", () => {
  it.each([
    { rule: "every day", days: EVERY_DAY, date: "2026-03-07", made: true },
    { rule: "weekdays, on a Saturday", days: WEEKDAYS, date: "2026-03-07", made: false },
    { rule: "weekdays, on the Monday after", days: WEEKDAYS, date: "2026-03-09", made: true },
    { rule: "Tuesdays and Thursdays, on a Thursday", days: [2, 4], date: "2026-03-12", made: true },
    { rule: "Tuesdays and Thursdays, on a Wednesday", days: [2, 4], date: "2026-03-11", made: false },
    { rule: "every day, on its own first day", days: EVERY_DAY, date: FRI, made: false },
    { rule: "every day, with the clock gone back", days: EVERY_DAY, date: "2026-03-05", made: false },
    { rule: "every day, on a date that is no date", days: EVERY_DAY, date: "someday", made: false },
  ])("$rule: made $made", ({ days, date, made }) => {
    const tasks = series(days);
    const after = makeOccurrences(tasks, date);
    if (!made) {
      expect(after).toBe(tasks);
      return;
    }
    expect(onDate(after, date)).toEqual([
      makeTask({ id: occurrenceId("s", date), name: "Standup", date, seriesId: "s", repeat: { days, last: date } }),
    ]);
    // Every task of the series remembers the date, so deleting the new one does not bring it back.
    expect(after.every((task) => task.repeat?.last === date)).toBe(true);
  });

  it("makes one for the day shown only, never for the days Vorla did not run", () => {
    const after = makeOccurrences(series(EVERY_DAY), "2026-03-10");
    expect(after.map((task) => task.date)).toEqual([FRI, "2026-03-10"]);
  });

  it("never makes a date's occurrence twice, nor again once it was deleted", () => {
    const once = makeOccurrences(series(EVERY_DAY), "2026-03-07");
    expect(makeOccurrences(once, "2026-03-07")).toBe(once);
    const deleted = deleteTask(once, occurrenceId("s", "2026-03-07"));
    expect(makeOccurrences(deleted, "2026-03-07")).toBe(deleted);
  });

  it("copies the newest task's name, and leaves a date that has the name already", () => {
    const renamed = makeOccurrences(series(EVERY_DAY, FRI, { name: "Daily call" }), "2026-03-07");
    expect(onDate(renamed, "2026-03-07").map((task) => task.name)).toEqual(["Daily call"]);
    const taken = [...series(EVERY_DAY), makeTask({ id: "x", name: "standup", date: "2026-03-07" })];
    expect(makeOccurrences(taken, "2026-03-07")).toBe(taken);
  });

  it("two windows making the same day's occurrence meet in one task", () => {
    const base = series(EVERY_DAY);
    const mine = makeOccurrences(base, "2026-03-07");
    const theirs = makeOccurrences(base, "2026-03-07");
    expect(mine).toEqual(theirs);
    expect(onDate(mergeUnsaved(mine, theirs, base), "2026-03-07")).toHaveLength(1);
  });
});

describe("setRepeat", () => {
  const plain = frozen([makeTask({ id: "a", name: "Water plants", date: FRI })]);

  it("starts a series from a plain task, counted from its date", () => {
    const started = setRepeat(plain, "a", [5, 1, 1]);
    expect(started[0]).toMatchObject({ seriesId: "a", repeat: { days: [1, 5], last: FRI } });
    expect(setRepeat(plain, "a", [])).toBe(plain);
  });

  it("changes or ends the rule from any task of the series, keeping the tasks made", () => {
    const made = makeOccurrences(setRepeat(plain, "a", EVERY_DAY), "2026-03-07");
    const changed = setRepeat(made, "a", WEEKDAYS);
    expect(changed.map((task) => task.repeat?.days)).toEqual([WEEKDAYS, WEEKDAYS]);
    const ended = setRepeat(changed, occurrenceId("a", "2026-03-07"), []);
    expect(ended).toEqual([makeTask({ id: "a", name: "Water plants", date: FRI }), { ...made[1], ...noSeries }]);
    expect(makeOccurrences(ended, "2026-03-09")).toBe(ended);
  });
});

const noSeries = { seriesId: undefined, repeat: undefined };
