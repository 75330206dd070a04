import { describe, expect, it } from "vitest";
import { parseShortcutsOn, readSupport, shortcutNote } from "./shortcutSettings";

const KEYS = { "toggle-timer": "Super+Alt+T", "show-today": "Super+Alt+V" };

describe("global shortcuts setting", () => {
  it.each([
    [null, false],
    ["true", true],
    ["false", false],
    ['"true"', false],
    ["1", false],
    ["{", false],
  ])("stored %s reads as on: %s", (text, on) => {
    expect(parseShortcutsOn(text)).toBe(on);
  });

  it.each([
    [
      { available: true, keys: KEYS },
      { available: true, keys: KEYS },
    ],
    [
      { available: true, keys: null },
      { available: true, keys: null },
    ],
    [
      { available: false, keys: null },
      { available: false, keys: null },
    ],
    [{ available: "yes", keys: null }, null],
    [{ available: true, keys: { "toggle-timer": "Super+Alt+T" } }, null],
    [{ available: true }, null],
    [null, null],
    ["portal", null],
  ])("the shell's answer %j reads as %j", (answer, support) => {
    expect(readSupport(answer)).toEqual(support);
  });

  it("the note names the keys, defers to the desktop, or points to the commands", () => {
    expect(shortcutNote({ available: true, keys: KEYS })).toBe(
      "Super+Alt+T starts or stops the timer; Super+Alt+V shows today's tasks",
    );
    expect(shortcutNote({ available: true, keys: null })).toMatch(/^Your desktop asks which keys/);
    for (const none of [null, { available: false, keys: null }]) {
      expect(shortcutNote(none)).toContain("“vorla toggle” and “vorla today”");
    }
  });
});
