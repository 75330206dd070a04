import { Fragment, type ReactNode } from "react";
import type { TooltipPayload, TooltipPayloadEntry } from "recharts";
import { cn } from "../../../kit/cn";
import { useChart } from "./ChartContainer";
import type { ChartSeriesConfig } from "./chartConfig";

/** Draws one entry's whole row, in place of the swatch, name and value. */
export type ChartRowFormatter = (entry: TooltipPayloadEntry) => ReactNode;

/** `active`, `payload` and `label` come from recharts' Tooltip; `formatter` from the chart. */
export interface ChartTooltipBoxProps {
  active?: boolean;
  payload?: TooltipPayload;
  label?: ReactNode;
  formatter?: ChartRowFormatter;
}

export function ChartTooltipBox({ active, payload, label, formatter }: ChartTooltipBoxProps) {
  const config = useChart();
  if (!active || !payload?.length) return null;
  return (
    <div
      data-slot="chart-tooltip"
      className={cn(
        "flex min-w-32 flex-col gap-1.5 rounded-[10px] border border-border/50 bg-background px-2.5 py-1.5",
        "text-xs shadow-xl",
      )}
    >
      <div className="font-medium">{label}</div>
      {payload.map((entry, index) => (
        <Fragment key={`${String(entry.dataKey)}-${index}`}>
          {formatter ? formatter(entry) : <SeriesRow entry={entry} config={config} />}
        </Fragment>
      ))}
    </div>
  );
}

function SeriesRow({ entry, config }: { entry: TooltipPayloadEntry; config: ChartSeriesConfig }) {
  const name = config[String(entry.dataKey)]?.label ?? entry.name;
  return (
    <div data-slot="chart-tooltip-row" className="flex items-center gap-2">
      <span
        aria-hidden
        className="size-2.5 shrink-0 rounded-[2px]"
        style={{ backgroundColor: entry.color ?? entry.fill }}
      />
      <div className="flex flex-1 items-center justify-between gap-2">
        <span className="text-muted-foreground">{name}</span>
        <span className="font-mono font-medium text-foreground tabular-nums">{entry.value?.toLocaleString()}</span>
      </div>
    </div>
  );
}
