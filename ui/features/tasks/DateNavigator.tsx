import { useRef, useState } from "react";
import { Button, focusRing } from "../../kit/button";
import { cn } from "../../kit/cn";
import { CalendarIcon } from "../../kit/icons";
import { formatDateLabel, parseDateKey, yesterdayKey } from "../../domain/dates";
import type { DateKey } from "../../domain/task";
import { CalendarPanel } from "./CalendarPanel";
import { dayKey, monthOf, shiftMonth } from "./calendarMonth";
import { useDismiss } from "./useDismiss";

export interface DateNavigatorProps {
  today: DateKey;
  selectedDate: DateKey;
  onSelectDate: (date: DateKey) => void;
}

/** Today and Yesterday as quick choices, and a calendar for any other date. */
export function DateNavigator({ today, selectedDate, onSelectDate }: DateNavigatorProps) {
  const yesterday = yesterdayKey(parseDateKey(today));
  const [open, setOpen] = useState(false);
  const [viewMonth, setViewMonth] = useState(() => monthOf(selectedDate));
  const navigator = useRef<HTMLDivElement>(null);
  const calendarButton = useRef<HTMLButtonElement>(null);

  const close = () => {
    // A day button that held the focus is about to go; hand the focus back to the button that opened the panel.
    const panel = navigator.current?.querySelector("[data-slot=calendar-panel]");
    if (panel?.contains(document.activeElement)) calendarButton.current?.focus();
    setOpen(false);
  };
  useDismiss(open, navigator, close);

  const choose = (date: DateKey) => {
    onSelectDate(date);
    setViewMonth(monthOf(date));
    close();
  };

  const isQuickChoice = selectedDate === today || selectedDate === yesterday;

  return (
    <div
      ref={navigator}
      data-slot="date-navigator"
      className="relative flex flex-wrap items-center justify-between gap-2"
    >
      <div className="flex items-center rounded-lg bg-muted p-1">
        <QuickChoice label="Today" highlighted={selectedDate === today} onClick={() => choose(today)} />
        <QuickChoice label="Yesterday" highlighted={selectedDate === yesterday} onClick={() => choose(yesterday)} />
      </div>
      <Button
        ref={calendarButton}
        type="button"
        size="sm"
        variant={isQuickChoice ? "outline" : "secondary"}
        aria-label="Choose date from calendar"
        aria-haspopup="dialog"
        aria-expanded={open}
        onClick={() => {
          if (open) return close();
          setViewMonth(monthOf(selectedDate));
          setOpen(true);
        }}
      >
        <CalendarIcon className="size-3.5" aria-hidden />
        {isQuickChoice ? "Calendar" : formatDateLabel(selectedDate, today)}
      </Button>
      {open && (
        <CalendarPanel
          viewMonth={viewMonth}
          selectedDate={selectedDate}
          todayKey={today}
          onPreviousMonth={() => setViewMonth((month) => shiftMonth(month, -1))}
          onNextMonth={() => setViewMonth((month) => shiftMonth(month, 1))}
          onSelectDay={(day) => {
            onSelectDate(dayKey(viewMonth, day));
            close();
          }}
        />
      )}
    </div>
  );
}

function QuickChoice({ label, highlighted, onClick }: { label: string; highlighted: boolean; onClick: () => void }) {
  return (
    <button
      type="button"
      data-highlighted={highlighted || undefined}
      onClick={onClick}
      className={cn(
        "cursor-pointer rounded-md border border-transparent px-3 py-1 text-xs font-medium transition-colors",
        focusRing,
        highlighted ? "bg-background text-foreground shadow-xs" : "text-muted-foreground hover:text-foreground",
      )}
    >
      {label}
    </button>
  );
}
