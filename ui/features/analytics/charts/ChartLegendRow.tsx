import type { LegendPayload } from "recharts";
import { useChart } from "./ChartContainer";
import type { ChartSeriesConfig } from "./chartConfig";

/** `payload` comes from recharts' Legend, one entry per series. */
export interface ChartLegendRowProps {
  payload?: readonly LegendPayload[];
}

/** Recharts sorts legend entries by name; the row keeps the order of the configured series instead. */
function inSeriesOrder(entries: readonly LegendPayload[], config: ChartSeriesConfig): LegendPayload[] {
  const keys = Object.keys(config);
  const rank = (entry: LegendPayload) => {
    const at = keys.indexOf(String(entry.dataKey));
    return at < 0 ? keys.length : at;
  };
  return [...entries].sort((a, b) => rank(a) - rank(b));
}

export function ChartLegendRow({ payload }: ChartLegendRowProps) {
  const config = useChart();
  if (!payload?.length) return null;
  return (
    <div data-slot="chart-legend" className="flex items-center justify-center gap-4 pt-3">
      {inSeriesOrder(payload, config).map((entry) => (
        <div key={String(entry.dataKey)} className="flex items-center gap-1.5">
          <span aria-hidden className="size-2 shrink-0 rounded-[2px]" style={{ backgroundColor: entry.color }} />
          <span>{config[String(entry.dataKey)]?.label ?? entry.value}</span>
        </div>
      ))}
    </div>
  );
}
