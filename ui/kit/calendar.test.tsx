// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { cleanup, render, screen } from "@testing-library/react";
import { Calendar, dayLook } from "./calendar";

afterEach(cleanup);

describe("dayLook", () => {
  it.each([
    [{}, "plain"],
    [{ today: true }, "today"],
    [{ selected: true, today: true }, "selected"],
    [{ selected: true, range_start: true, range_end: true }, "selected"],
    [{ selected: true, range_start: true }, "selected"],
    [{ selected: true, range_end: true, today: true }, "selected"],
    [{ selected: true, range_middle: true, today: true }, "range-middle"],
  ])("%o → %s", (modifiers, look) => {
    expect(dayLook(modifiers)).toBe(look);
  });
});

const look = (iso: string) => document.querySelector(`button[data-day="${iso}"]`)?.getAttribute("data-look");

describe("Calendar", () => {
  it("shows one US-English month starting on Sunday, with the neighbouring days", () => {
    render(<Calendar mode="range" defaultMonth={new Date(2025, 0, 1)} today={new Date(2025, 0, 20)} />);
    expect(screen.getByText("January 2025")).toBeTruthy();
    const heads = [...document.querySelectorAll("[data-slot=calendar] th")].map((th) => th.textContent);
    expect(heads).toEqual(["Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"]);
    const firstDay = document.querySelector("[data-slot=calendar] td");
    expect(firstDay?.getAttribute("data-day")).toBe("2024-12-29");
    expect(firstDay?.hasAttribute("data-outside")).toBe(true);
    expect(look("2025-01-20")).toBe("today");
  });

  it("draws a range as two selected ends joined by a band", () => {
    render(
      <Calendar
        mode="range"
        defaultMonth={new Date(2025, 0, 1)}
        today={new Date(2025, 0, 8)}
        selected={{ from: new Date(2025, 0, 6), to: new Date(2025, 0, 10) }}
      />,
    );
    expect(["2025-01-05", "2025-01-06", "2025-01-08", "2025-01-10", "2025-01-11"].map(look)).toEqual([
      "plain",
      "selected",
      "range-middle",
      "selected",
      "plain",
    ]);
    const cell = (iso: string) => document.querySelector(`td[data-day="${iso}"]`)?.className ?? "";
    expect(cell("2025-01-06")).toContain("bg-muted");
    expect(cell("2025-01-08")).toContain("bg-muted");
    expect(cell("2025-01-10")).toContain("bg-muted");
    expect(cell("2025-01-11")).not.toContain("bg-muted");
  });
});
