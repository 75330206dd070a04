// @vitest-environment jsdom
import { useState } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import {
  Menu,
  MenuCheckboxItem,
  MenuContent,
  MenuGroup,
  MenuGroupLabel,
  MenuRadioGroup,
  MenuRadioItem,
  MenuTrigger,
} from "./menu";

afterEach(cleanup);

function Settings() {
  const [on, setOn] = useState(true);
  const [minutes, setMinutes] = useState(10);
  return (
    <>
      <output data-testid="state">{`${on} ${minutes}`}</output>
      <Menu>
        <MenuTrigger>Options</MenuTrigger>
        <MenuContent>
          <MenuGroup>
            <MenuGroupLabel>Time away</MenuGroupLabel>
            <MenuCheckboxItem checked={on} onCheckedChange={setOn}>
              Ask
            </MenuCheckboxItem>
            <MenuRadioGroup aria-label="After" value={minutes} onValueChange={setMinutes}>
              <MenuRadioItem value={5}>5 minutes</MenuRadioItem>
              <MenuRadioItem value={10}>10 minutes</MenuRadioItem>
            </MenuRadioGroup>
          </MenuGroup>
        </MenuContent>
      </Menu>
    </>
  );
}

async function openMenu() {
  render(<Settings />);
  const trigger = screen.getByRole("button", { name: "Options" });
  await act(async () => fireEvent.click(trigger));
  return { trigger, menu: screen.getByRole("menu") };
}

describe("Menu", () => {
  it("turns a setting and picks a value while staying open, showing which is on", async () => {
    const { menu } = await openMenu();
    const ask = screen.getByRole("menuitemcheckbox", { name: "Ask" });
    expect(ask.getAttribute("aria-checked")).toBe("true");
    await act(async () => fireEvent.click(ask));
    await act(async () => fireEvent.click(screen.getByRole("menuitemradio", { name: "5 minutes" })));
    expect(screen.getByTestId("state").textContent).toBe("false 5");
    expect(screen.getByRole("menuitemradio", { name: "5 minutes" }).getAttribute("aria-checked")).toBe("true");
    expect(menu.isConnected).toBe(true);
  });

  it("closes on Escape with focus back on its trigger", async () => {
    const { trigger, menu } = await openMenu();
    await act(async () => fireEvent.keyDown(menu, { key: "Escape" }));
    await act(async () => {});
    expect(screen.queryByRole("menu")).toBeNull();
    expect(document.activeElement).toBe(trigger);
  });

  it("marks its parts with their slots", async () => {
    const { menu } = await openMenu();
    expect(menu.getAttribute("data-slot")).toBe("menu-content");
    for (const slot of ["group", "group-label", "checkbox-item", "radio-group", "radio-item"]) {
      expect(menu.querySelector(`[data-slot=menu-${slot}]`), slot).not.toBeNull();
    }
  });
});
