// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { cleanup, render, screen } from "@testing-library/react";
import { Progress } from "./progress";

afterEach(cleanup);

describe("Progress", () => {
  it.each([
    [42, "42", "42%"],
    [150, "100", "100%"],
    [100.5, "100", "100%"],
    [-20, "0", "0%"],
    [Number.NaN, "0", "0%"],
  ])("value %s reports %s and fills %s", (value, now, width) => {
    render(<Progress value={value} aria-label="Daily time utilization" />);
    const bar = screen.getByRole("progressbar", { name: "Daily time utilization" });
    expect(bar.getAttribute("aria-valuenow")).toBe(now);
    expect(bar.getAttribute("aria-valuemin")).toBe("0");
    expect(bar.getAttribute("aria-valuemax")).toBe("100");
    const indicator = bar.querySelector<HTMLElement>("[data-slot=progress-indicator]");
    expect(indicator?.style.width).toBe(width);
  });

  it("puts the view's texts before the track and lets the view restyle track and fill", () => {
    render(
      <Progress value={30} aria-label="p" className="gap-2" trackClassName="h-2.5" indicatorClassName="bg-emerald-500">
        <span>Label</span>
      </Progress>,
    );
    const bar = screen.getByRole("progressbar");
    expect(bar.getAttribute("data-slot")).toBe("progress");
    expect(bar.className).toContain("gap-2");
    expect(bar.className).not.toContain("gap-3");
    expect(bar.firstElementChild?.textContent).toBe("Label");
    const track = bar.querySelector("[data-slot=progress-track]");
    expect(track?.className).toContain("h-2.5");
    expect(track?.className).not.toContain("h-1 ");
    const indicator = bar.querySelector("[data-slot=progress-indicator]");
    expect(indicator?.className).toContain("bg-emerald-500");
    expect(indicator?.className).not.toContain("bg-primary");
  });
});
