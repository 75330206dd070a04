import { describe, expect, test } from "vitest";
import type { Task } from "./task";
import { frozen, makeTask } from "../testing/testTasks.mjs";
import { withUniqueIds } from "./uniqueIds";

function counter(...ids: string[]) {
  let next = 0;
  return () => ids[next++] ?? `fresh-${next}`;
}

describe("withUniqueIds", () => {
  test.each<[string, string[], string[], string[]]>([
    // name, stored ids, ids the generator offers, ids after repair
    ["all unique", ["a", "b", "c"], [], ["a", "b", "c"]],
    ["one pair", ["a", "a", "b"], ["n1"], ["a", "n1", "b"]],
    ["pair apart", ["a", "b", "a"], ["n1"], ["a", "b", "n1"]],
    ["three alike", ["a", "a", "a"], ["n1", "n2"], ["a", "n1", "n2"]],
    ["two pairs", ["a", "b", "a", "b"], ["n1", "n2"], ["a", "b", "n1", "n2"]],
    ["fresh id taken later in the list", ["a", "a", "n1"], ["n1", "n2"], ["a", "n2", "n1"]],
    ["fresh id already handed out", ["a", "a", "a"], ["n1", "n1", "n2"], ["a", "n1", "n2"]],
    ["empty text ids", ["", ""], ["n1"], ["", "n1"]],
  ])("%s", (_, stored, offered, expected) => {
    const tasks = frozen(stored.map((id, index) => makeTask({ id, name: `Task ${index}` })));
    const repaired = withUniqueIds(tasks, counter(...offered));
    expect(repaired.map((task) => task.id)).toEqual(expected);
    // Everything but the id stays, in the same order.
    expect(repaired.map((task) => task.name)).toEqual(tasks.map((task: Task) => task.name));
  });

  test("a list without duplicates comes back as the very list", () => {
    const tasks = [makeTask({ id: "a" }), makeTask({ id: "b" })];
    expect(withUniqueIds(tasks, counter())).toBe(tasks);
  });
});
