import { expect, test } from "vitest";
import { reconcilePendingOrder } from "./reconcileOrder";
import { makeTask } from "../testing/testTasks.mjs";

const a = makeTask({ id: "a" });
const b = makeTask({ id: "b" });
const c = makeTask({ id: "c" });

test.each([
  ["the view's order of the same tasks", [a, b, c], [c, a, b], ["c", "a", "b"]],
  ["a task added meanwhile stays, at the end", [a, b, c], [b, a], ["b", "a", "c"]],
  ["a task gone meanwhile is not brought back", [a, c], [c, b, a], ["c", "a"]],
  ["an empty order keeps everything", [a, b], [], ["a", "b"]],
])("%s", (_name, pending, newOrder, ids) => {
  expect(reconcilePendingOrder(pending, newOrder).map((t) => t.id)).toEqual(ids);
});

test("the current records win over the view's stale copies", () => {
  const renamed = { ...a, name: "Renamed elsewhere" };
  expect(reconcilePendingOrder([renamed, b], [b, a])[1]).toBe(renamed);
});
