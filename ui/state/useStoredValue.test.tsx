// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { MemoryStorage } from "../testing/memoryStorage";
import { useStoredValue } from "./useStoredValue";

const KEY = "vorla-test";
const parse = (text: string | null) => (text === null ? "none" : text.toUpperCase());

/** What the other window's write, removal or clear looks like here. */
function notice(key: string | null, newValue: string | null = null): void {
  act(() => void window.dispatchEvent(new StorageEvent("storage", { key, newValue })));
}

function setUp(onFocus = false) {
  const storage = new MemoryStorage({ [KEY]: "first" });
  const { result } = renderHook(() => useStoredValue(storage, KEY, parse, "fallback", { onFocus }));
  return { storage, value: () => result.current[0], set: result.current[1] };
}

describe("useStoredValue", () => {
  it("reads the stored text through parse, and the fallback when storage cannot be read", () => {
    expect(setUp().value()).toBe("FIRST");
    const storage = new MemoryStorage();
    storage.failReads = true;
    const { result } = renderHook(() => useStoredValue(storage, KEY, parse, "fallback"));
    expect(result.current[0]).toBe("fallback");
  });

  it.each([
    ["a write of its key", KEY, "NOW"],
    ["a clear of the whole storage", null, "NOW"],
    ["a write of another key", "vorla-other", "FIRST"],
  ])("after %s, reads what is stored now", (_, key, expected) => {
    const { storage, value } = setUp();
    storage.values.set(KEY, "now");
    notice(key, "what the notice carried");
    expect(value()).toBe(expected);
  });

  it("reads again on focus only when asked to", () => {
    for (const onFocus of [false, true]) {
      const { storage, value } = setUp(onFocus);
      storage.values.set(KEY, "now");
      act(() => void window.dispatchEvent(new FocusEvent("focus")));
      expect(value()).toBe(onFocus ? "NOW" : "FIRST");
    }
  });

  it("sets this window's value without storing it", () => {
    const { storage, value, set } = setUp();
    act(() => set("mine"));
    expect(value()).toBe("mine");
    expect(storage.writes).toEqual([]);
  });
});
