import type { DateRange } from "react-day-picker";
import { Button } from "../../kit/button";
import { Calendar } from "../../kit/calendar";
import { CalendarIcon } from "../../kit/icons";
import { Popover, PopoverContent, PopoverTrigger } from "../../kit/popover";
import { formatDateLabel, parseDateKey, toDateKey } from "../../domain/dates";
import type { DateKey } from "../../domain/task";

export interface RangePickerProps {
  /** Names the window's ends "Today" and "Yesterday". */
  today: DateKey;
  startDate: DateKey;
  endDate: DateKey;
  onChangeRange: (start: DateKey, end: DateKey) => void;
}

/** "Today", or "1 Mar 2025 – Today" for a longer window. */
export function rangeLabel(startDate: DateKey, endDate: DateKey, today: DateKey): string {
  const start = formatDateLabel(startDate, today);
  return startDate === endDate ? start : `${start} – ${formatDateLabel(endDate, today)}`;
}

/** The custom window, picked on a one-month calendar that stays open while the user picks. */
export function RangePicker({ today, startDate, endDate, onChangeRange }: RangePickerProps) {
  const select = (range: DateRange | undefined) => {
    // Pressing a one-day window's only day clears the selection; the window stays as it is.
    if (!range?.from) return;
    onChangeRange(toDateKey(range.from), toDateKey(range.to ?? range.from));
  };
  return (
    <Popover>
      <PopoverTrigger render={<Button type="button" variant="outline" size="sm" />}>
        <CalendarIcon className="size-3.5" aria-hidden />
        {rangeLabel(startDate, endDate, today)}
      </PopoverTrigger>
      <PopoverContent align="start" aria-label="Choose date range" className="w-auto p-0">
        <Calendar
          mode="range"
          selected={{ from: parseDateKey(startDate), to: parseDateKey(endDate) }}
          onSelect={select}
        />
      </PopoverContent>
    </Popover>
  );
}
