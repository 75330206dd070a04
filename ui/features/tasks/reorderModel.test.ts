import { describe, expect, it } from "vitest";
import { autoScrollStep, keyIntent, moveItem, restoredOrder, swapTarget, type KeyPress } from "./reorderModel";

it.each([
  [2, 0, ["C", "A", "B", "D"]],
  [0, 3, ["B", "C", "D", "A"]],
  [1, 2, ["A", "C", "B", "D"]],
  [1, 1, ["A", "B", "C", "D"]],
])("moveItem from %i to %i", (from, to, expected) => {
  const list = ["A", "B", "C", "D"];
  expect(moveItem(list, from, to)).toEqual(expected);
  expect(list).toEqual(["A", "B", "C", "D"]);
});

describe("swapTarget", () => {
  // Rows 50 px high, 8 px apart: middles at 25, 83, 141, 199.
  const slots = [0, 58, 116, 174].map((top) => ({ top, height: 50 }));
  it.each([
    // Row 2 (top 116) moving up: swaps once its top passes row 1's middle (83), i.e. offset < -33.
    [2, -33, -1, -1],
    [2, -34, -1, 1],
    // The same offset moving down is no swap: the direction decides the neighbour.
    [2, -34, 1, -1],
    // Row 1 (bottom 108) moving down: swaps once its bottom passes row 2's middle (141).
    [1, 33, 1, -1],
    [1, 34, 1, 2],
    // No neighbour beyond the ends; no movement, no swap.
    [0, -100, -1, -1],
    [3, 100, 1, -1],
    [1, 200, 0, -1],
  ])("row %i drawn %i px off, moving %i → %i", (index, offset, direction, target) => {
    expect(swapTarget(slots, index, offset, direction)).toBe(target);
  });

  it("takes rows of different heights by their own middles", () => {
    const mixed = [
      { top: 0, height: 100 },
      { top: 108, height: 40 },
    ];
    expect(swapTarget(mixed, 1, -57, -1)).toBe(-1);
    expect(swapTarget(mixed, 1, -59, -1)).toBe(0);
  });
});

describe("keyIntent", () => {
  const press = (key: string, changes: Partial<KeyPress> = {}): KeyPress => ({
    key,
    altKey: false,
    ctrlKey: false,
    metaKey: false,
    repeat: false,
    ...changes,
  });
  // Row 1 of 4.
  it.each([
    [press("ArrowUp"), false, { kind: "focus", index: 0 }],
    [press("ArrowDown"), false, { kind: "focus", index: 2 }],
    [press("Home"), false, { kind: "focus", index: 0 }],
    [press("End"), false, { kind: "focus", index: 3 }],
    [press("ArrowUp"), true, { kind: "move", index: 0 }],
    [press("End"), true, { kind: "move", index: 3 }],
    [press(" "), false, { kind: "pickUp" }],
    [press(" "), true, { kind: "drop" }],
    [press(" ", { repeat: true }), false, { kind: "swallow" }],
    [press(" ", { repeat: true }), true, { kind: "swallow" }],
    [press("Escape"), true, { kind: "restore" }],
    [press("Escape"), false, { kind: "ignore" }],
    [press("ArrowLeft"), true, { kind: "ignore" }],
    [press("ArrowRight"), false, { kind: "ignore" }],
    [press("Enter"), true, { kind: "ignore" }],
    [press("ArrowUp", { altKey: true }), true, { kind: "ignore" }],
    [press("Home", { ctrlKey: true }), false, { kind: "ignore" }],
    [press(" ", { metaKey: true }), false, { kind: "ignore" }],
  ])("%o on a row that is held: %s → %o", (key, held, intent) => {
    expect(keyIntent(key, 1, 4, held)).toEqual(intent);
  });

  it.each([
    ["ArrowUp", 0],
    ["Home", 0],
    ["ArrowDown", 3],
    ["End", 3],
  ])("%s from row %i, already at that end, does nothing but keeps the page still", (key, index) => {
    expect(keyIntent(press(key), index, 4, true)).toEqual({ kind: "swallow" });
  });
});

describe("autoScrollStep", () => {
  // An area from 100 to 500, over one 16 ms frame.
  it.each([
    [300, 0],
    [150, 0],
    [149, -1.2 * (1 / 50) ** 2 * 16],
    [125, -1.2 * 0.25 * 16],
    [100, -1.2 * 16],
    [60, -1.2 * 16],
    [475, 1.2 * 0.25 * 16],
    [520, 1.2 * 16],
  ])("pointer at %i scrolls %f px", (pointerY, step) => {
    expect(autoScrollStep(pointerY, 100, 500, 16)).toBeCloseTo(step, 6);
  });

  it("in an area smaller than both edge zones, scrolls towards the nearer edge", () => {
    expect(autoScrollStep(120, 100, 160, 16)).toBeLessThan(0);
    expect(autoScrollStep(145, 100, 160, 16)).toBeGreaterThan(0);
  });
});

it.each([
  [
    ["A", "B", "C"],
    ["C", "A", "B"],
    ["A", "B", "C"],
  ],
  [
    ["A", "B", "C"],
    ["C", "A"],
    ["A", "C"],
  ],
  [
    ["A", "B", "C"],
    ["B", "X", "A", "C"],
    ["A", "B", "C", "X"],
  ],
])("restoredOrder of %j from %j is %j", (atPickUp, current, expected) => {
  expect(restoredOrder(atPickUp, current)).toEqual(expected);
});
