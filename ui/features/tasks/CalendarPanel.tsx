import { Button, focusRing } from "../../kit/button";
import { cn } from "../../kit/cn";
import { ChevronLeftIcon, ChevronRightIcon, type Icon as IconType } from "../../kit/icons";
import type { DateKey } from "../../domain/task";
import {
  calendarDayLook,
  dayKey,
  monthGrid,
  monthTitle,
  spokenDay,
  type CalendarDayLook,
  type YearMonth,
} from "./calendarMonth";

export interface CalendarPanelProps {
  viewMonth: YearMonth;
  selectedDate: DateKey;
  todayKey: DateKey;
  onPreviousMonth: () => void;
  onNextMonth: () => void;
  /** A day number of `viewMonth`. */
  onSelectDay: (day: number) => void;
}

const WEEKDAYS = ["Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"];

const dayLookClass: Record<CalendarDayLook, string> = {
  selected: "bg-primary font-semibold text-primary-foreground",
  today: "bg-accent font-medium text-accent-foreground",
  plain: "text-foreground hover:bg-muted",
};

/** The arrow to the month before or after; its name is also its tooltip. */
function MonthStep({ label, Icon, onClick }: { label: string; Icon: IconType; onClick: () => void }) {
  return (
    <Button type="button" variant="ghost" size="icon-xs" aria-label={label} data-tooltip={label} onClick={onClick}>
      <Icon className="size-3.5" aria-hidden />
    </Button>
  );
}

/**
 * One month of days under the date navigator. Not modal and not focused on
 * opening; Tab walks the days (no arrow-key grid), so it stays a plain
 * list of buttons.
 */
export function CalendarPanel({
  viewMonth,
  selectedDate,
  todayKey,
  onPreviousMonth,
  onNextMonth,
  onSelectDay,
}: CalendarPanelProps) {
  const { leadingBlanks, dayCount } = monthGrid(viewMonth);
  const days = Array.from({ length: dayCount }, (_, index) => index + 1);
  return (
    <div
      role="dialog"
      aria-label="Calendar"
      data-slot="calendar-panel"
      className="absolute top-full right-0 z-50 mt-2 w-64 rounded-xl border border-border bg-popover p-3 text-popover-foreground shadow-lg"
    >
      <div className="mb-2 flex items-center justify-between">
        <MonthStep label="Previous month" Icon={ChevronLeftIcon} onClick={onPreviousMonth} />
        <span data-slot="calendar-title" aria-live="polite" className="text-xs font-semibold">
          {monthTitle(viewMonth)}
        </span>
        <MonthStep label="Next month" Icon={ChevronRightIcon} onClick={onNextMonth} />
      </div>
      <div aria-hidden className="mb-1 grid grid-cols-7 text-center text-[11px] font-medium text-muted-foreground">
        {WEEKDAYS.map((weekday) => (
          <span key={weekday} className="py-1">
            {weekday}
          </span>
        ))}
      </div>
      <div data-slot="calendar-grid" className="grid grid-cols-7 justify-items-center gap-0.5">
        {Array.from({ length: leadingBlanks }, (_, index) => (
          <span key={`blank-${index}`} data-slot="calendar-blank" className="size-8" />
        ))}
        {days.map((day) => {
          const key = dayKey(viewMonth, day);
          const look = calendarDayLook(key, selectedDate, todayKey);
          return (
            <button
              key={key}
              type="button"
              data-day={key}
              data-look={look}
              aria-label={spokenDay(viewMonth, day)}
              aria-current={key === todayKey ? "date" : undefined}
              onClick={() => onSelectDay(day)}
              className={cn(
                "size-8 cursor-pointer rounded-md text-xs transition-colors",
                focusRing,
                dayLookClass[look],
              )}
            >
              {day}
            </button>
          );
        })}
      </div>
    </div>
  );
}
