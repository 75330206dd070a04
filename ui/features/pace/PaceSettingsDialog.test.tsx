// @vitest-environment jsdom
import { useEffect } from "react";
import { afterEach, expect, it } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { FOCUS_CYCLES_KEY, parseFocusCycles } from "../../domain/focusCycle";
import { parseReminders, REMINDERS_KEY } from "../../domain/reminders";
import { MemoryStorage } from "../../testing/memoryStorage";
import { PaceSettingsDialog } from "./PaceSettingsDialog";
import { PaceSettingsProvider, usePaceSettings } from "./PaceSettingsProvider";

afterEach(cleanup);

function OpenAtOnce() {
  const { setEditing } = usePaceSettings();
  useEffect(() => setEditing(true), [setEditing]);
  return null;
}

it("saves each typed number inside its range, keeps a cleared field's value and the on/off choices", async () => {
  const storage = new MemoryStorage({
    [FOCUS_CYCLES_KEY]: JSON.stringify({ enabled: true, focusMinutes: 25, shortBreakMinutes: 5, longBreakMinutes: 15 }),
  });
  render(
    <PaceSettingsProvider storage={storage}>
      <OpenAtOnce />
      <PaceSettingsDialog />
    </PaceSettingsProvider>,
  );
  await act(async () => {});
  const typeInto = (label: string, text: string) =>
    fireEvent.change(screen.getByRole("spinbutton", { name: label }), { target: { value: text } });
  typeInto("Focus", "30");
  typeInto("Short break", "0");
  typeInto("Long break", "");
  typeInto("Not tracking after", "12.6");
  typeInto("Still running? after", "99");
  // Submitted past the browser's own range check, which would hold back the out-of-range ones.
  await act(async () => fireEvent.submit(screen.getByRole("button", { name: "Save" })));

  expect(parseFocusCycles(storage.getItem(FOCUS_CYCLES_KEY))).toMatchObject({
    enabled: true,
    focusMinutes: 30,
    shortBreakMinutes: 1,
    longBreakMinutes: 15,
  });
  expect(parseReminders(storage.getItem(REMINDERS_KEY))).toMatchObject({
    notTrackingMinutes: 13,
    stillRunningHours: 8,
  });
});
