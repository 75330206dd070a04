import { createContext, useContext, type ComponentProps, type CSSProperties, type ReactNode } from "react";
import { ResponsiveContainer } from "recharts";
import { cn } from "../../../kit/cn";
import type { ChartSeriesConfig } from "./chartConfig";

const ChartContext = createContext<ChartSeriesConfig | null>(null);

/** The series configuration of the chart around a tooltip or legend content. */
export function useChart(): ChartSeriesConfig {
  const config = useContext(ChartContext);
  if (!config) throw new Error("useChart must be used within a <ChartContainer />");
  return config;
}

/** The chart's size before the container has been measured, so the first frame is not empty. */
const INITIAL_SIZE = { width: 320, height: 200 };

/**
 * Recharts paints its parts in fixed greys; these classes move them onto the theme tokens. Tick texts carry
 * their grey as an inline style, hence the `!`.
 */
const chartPartLook = [
  "[&_.recharts-cartesian-axis-tick-value]:fill-muted-foreground!",
  "[&_.recharts-cartesian-grid_line]:stroke-border/50",
  "[&_.recharts-rectangle.recharts-tooltip-cursor]:fill-muted",
  "[&_.recharts-rectangle.recharts-tooltip-cursor]:stroke-muted",
  "[&_.recharts-layer]:outline-hidden [&_.recharts-surface]:rounded-md [&_.recharts-surface]:outline-hidden",
  // The drawing surface takes the keyboard focus: it shows the ring the rest of the kit shows.
  "[&_.recharts-surface:focus-visible]:outline-solid [&_.recharts-surface:focus-visible]:outline-[3px]",
  "[&_.recharts-surface:focus-visible]:outline-ring/50",
];

/** `--color-<key>` for every series, set on this chart's element so that charts never share them. */
function seriesColors(config: ChartSeriesConfig): CSSProperties {
  return Object.fromEntries(Object.entries(config).map(([key, series]) => [`--color-${key}`, series.color]));
}

export interface ChartContainerProps {
  config: ChartSeriesConfig;
  /** The recharts chart. */
  children: ReactNode;
  /** Sets the size; the chart follows it once measured. */
  className?: string;
}

type ChartEvents = Pick<ComponentProps<"div">, "onPointerMove" | "onKeyDown" | "onFocus">;

export function ChartContainer({ config, children, className, ...events }: ChartContainerProps & ChartEvents) {
  return (
    <ChartContext.Provider value={config}>
      <div
        data-slot="chart"
        style={seriesColors(config)}
        className={cn("flex justify-center text-xs", chartPartLook, className)}
        {...events}
      >
        <ResponsiveContainer initialDimension={INITIAL_SIZE}>{children}</ResponsiveContainer>
      </div>
    </ChartContext.Provider>
  );
}
