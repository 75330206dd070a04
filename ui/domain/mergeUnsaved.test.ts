import { expect, test } from "vitest";
import { mergeUnsaved } from "./mergeUnsaved";
import type { Task } from "./task";
import { makeTask } from "../testing/testTasks.mjs";

const a = makeTask({ id: "a", name: "A" });
const b = makeTask({ id: "b", name: "B" });
const c = makeTask({ id: "c", name: "C" });
const aRenamed = { ...a, name: "A here" };
const aTheirs = { ...a, completed: true };
const bTheirs = { ...b, name: "B there" };
const n = makeTask({ id: "n", name: "New here" });
const m = makeTask({ id: "m", name: "New there" });

const names = (tasks: readonly Task[]) => tasks.map((task) => task.name);

test.each<[string, Task[], Task[], Task[], string[]]>([
  // case, base (what storage held), mine, theirs, merged names
  ["nothing unsaved: theirs as it is", [a, b], [a, b], [b, m], ["B", "New there"]],
  ["an add here and one there: both kept", [a, b], [a, b, n], [a, b, m], ["A", "B", "New there", "New here"]],
  ["a change here wins over theirs", [a, b], [aRenamed, b], [aTheirs, bTheirs], ["A here", "B there"]],
  ["a delete here stays deleted", [a, b, c], [a, c], [a, bTheirs, c, m], ["A", "C", "New there"]],
  ["a task they deleted but this window changed stays, changed", [a, b], [aRenamed, b], [b], ["B", "A here"]],
  ["reorder alone is not a record change", [a, b], [b, a], [a, b], ["A", "B"]],
])("%s", (_, base, mine, theirs, expected) => {
  expect(names(mergeUnsaved(mine, theirs, base))).toEqual(expected);
});

test("hands back the other window's very list when nothing here is unsaved", () => {
  const theirs = [b];
  expect(mergeUnsaved([a], theirs, [a])).toBe(theirs);
});
