// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import type { LegendPayload, TooltipPayloadEntry } from "recharts";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ChartContainer } from "./ChartContainer";
import { ChartLegendRow } from "./ChartLegendRow";
import { ChartTooltipBox } from "./ChartTooltipBox";
import { tasksChartConfig, timeChartConfig } from "./chartConfig";
import { timeTooltipRow } from "./TimeChart";

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function entry(dataKey: string, value: number, payload: object = {}): TooltipPayloadEntry {
  return { dataKey, name: dataKey, value, color: `var(--color-${dataKey})`, payload, graphicalItemId: dataKey };
}

function inTasksChart(content: ReactNode) {
  return render(<ChartContainer config={tasksChartConfig}>{content}</ChartContainer>);
}

const rowTexts = () => [...document.querySelectorAll("[data-slot=chart-tooltip-row]")].map((row) => row.textContent);

describe("chart contents", () => {
  it.each([
    // Even with nothing to draw: the misuse shows on the first render, not on the first hover.
    ["tooltip", <ChartTooltipBox active={false} payload={[]} />],
    ["legend", <ChartLegendRow />],
  ])("the %s fails at once outside a chart container", (_, content) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => render(content)).toThrow("useChart must be used within a <ChartContainer />");
  });

  it("gives each container its own series colours", () => {
    render(
      <>
        <ChartContainer config={timeChartConfig}>{null}</ChartContainer>
        <ChartContainer config={tasksChartConfig}>{null}</ChartContainer>
      </>,
    );
    const [time, tasks] = [...document.querySelectorAll<HTMLElement>("[data-slot=chart]")];
    expect(time.style.getPropertyValue("--color-hours")).toBe("#10b981");
    expect(time.style.getPropertyValue("--color-pendingCount")).toBe("");
    expect(tasks.style.getPropertyValue("--color-completedCount")).toBe("#10b981");
    expect(tasks.style.getPropertyValue("--color-pendingCount")).toBe("#f59e0b");
    expect(document.body.style.getPropertyValue("--color-hours")).toBe("");
  });

  it.each([
    ["inactive", false, [entry("pendingCount", 1)]],
    ["without entries", true, []],
  ])("draws no tooltip when %s", (_, active, payload) => {
    inTasksChart(<ChartTooltipBox active={active} payload={payload} label="5 Jan" />);
    expect(document.querySelector("[data-slot=chart-tooltip]")).toBeNull();
  });

  it("lists the day's entries in the given order with labels, zero values and grouped numbers", () => {
    const payload = [entry("completedCount", 12345), entry("pendingCount", 0)];
    inTasksChart(<ChartTooltipBox active payload={payload} label="5 Jan" />);
    const box = document.querySelector("[data-slot=chart-tooltip]");
    expect(box?.firstElementChild?.textContent).toBe("5 Jan");
    expect(rowTexts()).toEqual([`Completed${(12345).toLocaleString()}`, "Pending0"]);
    const swatch = document.querySelector<HTMLElement>("[data-slot=chart-tooltip-row] span");
    expect(swatch?.style.backgroundColor).toBe("var(--color-completedCount)");
  });

  it.each([
    [{ label: "5 Jan", hours: 2.5, totalSeconds: 9015 }, "02:30:15"],
    [{ label: "6 Jan", hours: 0 }, "00:00:00"],
  ])("with the time formatter a row is only the exact time (%o)", (point, time) => {
    render(
      <ChartContainer config={timeChartConfig}>
        <ChartTooltipBox
          active
          payload={[entry("hours", point.hours, point)]}
          label={point.label}
          formatter={timeTooltipRow}
        />
      </ChartContainer>,
    );
    const box = document.querySelector("[data-slot=chart-tooltip]");
    expect(box?.textContent).toBe(`${point.label}${time}`);
    expect(rowTexts()).toEqual([]);
  });

  it("keeps the legend in series order whatever order recharts hands it", () => {
    const payload: LegendPayload[] = [
      { value: "pendingCount", dataKey: "pendingCount", color: "var(--color-pendingCount)" },
      { value: "completedCount", dataKey: "completedCount", color: "var(--color-completedCount)" },
    ];
    inTasksChart(<ChartLegendRow payload={payload} />);
    const items = [...document.querySelectorAll("[data-slot=chart-legend] > div")];
    expect(items.map((item) => item.textContent)).toEqual(["Completed", "Pending"]);
    expect(screen.getByText("Pending").previousElementSibling?.getAttribute("style")).toContain("--color-pendingCount");
  });
});
