import { cn } from "../../kit/cn";
import { focusRing } from "../../kit/button";
import type { AnalyticsPeriod } from "../../domain/analytics/types";

const PERIODS: { id: AnalyticsPeriod; label: string }[] = [
  { id: "today", label: "Today" },
  { id: "last7", label: "Last 7 Days" },
  { id: "custom", label: "Custom Range" },
];

export interface PeriodSwitchProps {
  period: AnalyticsPeriod;
  onChoose: (period: AnalyticsPeriod) => void;
}

/** The overall section's period: today, the last seven days or a range from the calendar. */
export function PeriodSwitch({ period, onChoose }: PeriodSwitchProps) {
  return (
    <div
      data-slot="period-switch"
      role="group"
      aria-label="Period"
      className="flex items-center rounded-[10px] bg-muted p-1"
    >
      {PERIODS.map(({ id, label }) => (
        <button
          key={id}
          type="button"
          aria-pressed={period === id}
          onClick={() => onChoose(id)}
          className={cn(
            "cursor-pointer rounded-md px-3 py-1 text-xs font-medium transition-colors",
            focusRing,
            period === id ? "bg-background text-foreground shadow-xs" : "text-muted-foreground hover:text-foreground",
          )}
        >
          {label}
        </button>
      ))}
    </div>
  );
}
