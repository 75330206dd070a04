import { describe, expect, it } from "vitest";
import { keyBetween, spreadKeys } from "./orderKeys";

const between = (key: string, before: string | null, after: string | null) =>
  (before === null || key > before) && (after === null || key < after);

describe("order keys", () => {
  it.each([
    [null, null],
    [null, "1"],
    [null, "01"],
    ["z", null],
    ["zzz", null],
    ["a", "b"],
    ["a", "a1"],
    ["az", "b"],
    ["V", "V01"],
  ])("finds a key between %s and %s", (before, after) => {
    const key = keyBetween(before, after);
    expect(between(key, before, after)).toBe(true);
    expect(key.endsWith("0")).toBe(false);
  });

  it("keeps finding room when tasks are dropped again and again at the same place", () => {
    let low: string | null = null;
    let high: string | null = null;
    for (let i = 0; i < 200; i++) {
      const key = keyBetween(low, high);
      expect(between(key, low, high)).toBe(true);
      if (i % 2) low = key;
      else high = key;
    }
  });

  it("gives a key after the first of two equal neighbours", () => {
    expect(keyBetween("k", "k") > "k").toBe(true);
  });

  it.each([0, 1, 61, 62, 20_000])("spreads %i keys in ascending order", (count) => {
    const keys = spreadKeys(count);
    expect(keys).toHaveLength(count);
    keys.forEach((key, i) => i > 0 && expect(key > keys[i - 1]!).toBe(true));
    expect(keys.every((key) => key.length <= 3 && !key.endsWith("0"))).toBe(true);
  });
});
