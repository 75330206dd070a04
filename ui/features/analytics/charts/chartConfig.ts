/** One series of a chart: the name shown in tooltips and legends, and a colour that reads in both themes. */
export interface ChartSeries {
  label: string;
  color: string;
}

/** Series by data key; the key order is the series order. */
export type ChartSeriesConfig = Record<string, ChartSeries>;

export const timeChartConfig = {
  hours: { label: "Focus Time", color: "#10b981" },
} satisfies ChartSeriesConfig;

export const tasksChartConfig = {
  completedCount: { label: "Completed", color: "#10b981" },
  pendingCount: { label: "Pending", color: "#f59e0b" },
} satisfies ChartSeriesConfig;
