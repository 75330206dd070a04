import type { ComponentProps } from "react";
import { DateLib, DayButton, DayPicker, type DayButtonProps, type Labels, type Modifiers } from "react-day-picker";
import { cn } from "./cn";
import { buttonVariants } from "./button";
import { ChevronDownIcon, ChevronLeftIcon, ChevronRightIcon } from "./icons";

export type CalendarProps = ComponentProps<typeof DayPicker>;

/**
 * A month grid for one day or a range of days (DayPicker's `mode`, `selected`,
 * `onSelect` and the rest pass straight through). United States English,
 * weeks from Sunday, neighbouring months' days shown. The grid's keyboard:
 * arrows by day/week (Shift: month/year), Page Up/Down by month (Shift: year),
 * Home/End to the week's ends; Tab enters at the last focused, a selected,
 * today's or the first day.
 */
export function Calendar({
  className,
  classNames,
  components,
  labels,
  showOutsideDays = true,
  ...props
}: CalendarProps) {
  return (
    <DayPicker
      data-slot="calendar"
      // DayPicker's own locale is United States English; only the week start is pinned here.
      weekStartsOn={0}
      showOutsideDays={showOutsideDays}
      className={cn(
        "w-fit bg-background p-2 [--cell-size:--spacing(7)]",
        "in-data-[slot=card-content]:bg-transparent in-data-[slot=popover-content]:bg-transparent",
        className,
      )}
      classNames={classNames ? mergeClassNames(calendarClassNames, classNames) : calendarClassNames}
      components={components ? { ...calendarComponents, ...components } : calendarComponents}
      labels={labels ? { ...calendarLabels, ...labels } : calendarLabels}
      {...props}
    />
  );
}

const navButton = cn(
  buttonVariants({ variant: "ghost", size: "icon" }),
  "size-(--cell-size) p-0 select-none aria-disabled:pointer-events-none aria-disabled:opacity-50",
);

const calendarClassNames = {
  root: "",
  months: "relative flex flex-col",
  month: "flex w-full flex-col gap-4",
  nav: "absolute inset-x-0 top-0 flex w-full items-center justify-between gap-1",
  button_previous: navButton,
  button_next: navButton,
  month_caption: "flex h-(--cell-size) w-full items-center justify-center px-(--cell-size)",
  caption_label: "text-sm font-medium select-none",
  month_grid: "w-full border-collapse",
  weekdays: "flex",
  weekday: "flex-1 text-[0.8rem] font-normal text-muted-foreground select-none",
  weeks: "",
  week: "mt-2 flex w-full",
  // The cell carries the range band; the button inside carries the day's own look.
  day: "group/day relative aspect-square size-(--cell-size) p-0 text-center select-none",
  range_start: "rounded-l-md bg-muted",
  range_middle: "rounded-none bg-muted",
  range_end: "rounded-r-md bg-muted",
  today: "",
  outside: "",
  disabled: "",
  hidden: "invisible",
  selected: "",
  focused: "",
};

/** A view's class names for a part are added to the kit's, winning where they conflict. */
function mergeClassNames(
  kit: Record<string, string>,
  view: Record<string, string | undefined>,
): Record<string, string> {
  const merged = { ...kit };
  for (const [part, extra] of Object.entries(view)) merged[part] = cn(kit[part], extra);
  return merged;
}

export type DayLook = "selected" | "range-middle" | "today" | "plain";

/** Which look a day button takes; the selection beats today, and a range's ends look selected. */
export function dayLook(modifiers: Modifiers): DayLook {
  if (modifiers.range_middle) return "range-middle";
  if (modifiers.selected || modifiers.range_start || modifiers.range_end) return "selected";
  if (modifiers.today) return "today";
  return "plain";
}

const dayLookClasses: Record<DayLook, string> = {
  selected: "bg-primary text-primary-foreground hover:bg-primary hover:text-primary-foreground dark:hover:bg-primary",
  "range-middle": "rounded-none bg-muted text-foreground hover:bg-muted dark:hover:bg-muted",
  today: "bg-muted text-foreground",
  plain: "",
};

function CalendarDayButton({ className, day, modifiers, ...props }: DayButtonProps) {
  const look = dayLook(modifiers);
  return (
    <DayButton
      day={day}
      modifiers={modifiers}
      data-look={look}
      data-day={day.isoDate}
      className={cn(
        buttonVariants({ variant: "ghost", size: "icon" }),
        "relative size-(--cell-size) rounded-md bg-clip-border font-normal group-data-[focused=true]/day:z-10",
        "focus-visible:z-10",
        modifiers.outside && "text-muted-foreground",
        modifiers.disabled && "text-muted-foreground opacity-50",
        dayLookClasses[look],
        className,
      )}
      {...props}
    />
  );
}

function Chevron({ className, orientation }: { className?: string; orientation?: "up" | "down" | "left" | "right" }) {
  const Icon = orientation === "left" ? ChevronLeftIcon : orientation === "right" ? ChevronRightIcon : ChevronDownIcon;
  return <Icon className={cn("size-4", orientation === "up" && "rotate-180", className)} />;
}

function PreviousMonthButton(props: ComponentProps<"button">) {
  return <button data-tooltip="Previous month" {...props} />;
}

function NextMonthButton(props: ComponentProps<"button">) {
  return <button data-tooltip="Next month" {...props} />;
}

/**
 * A day button's name begins with the number it shows ("7 December 2026,
 * Monday, today, selected"), so speech input and the screen reader agree
 * with what is seen.
 */
export const labelDayButton: NonNullable<Labels["labelDayButton"]> = (date, modifiers, options, dateLib) => {
  let label = (dateLib ?? new DateLib(options)).format(date, "d MMMM yyyy, EEEE");
  if (modifiers.today) label += ", today";
  if (modifiers.selected) label += ", selected";
  return label;
};

// Module-level so DayPicker sees the same objects on every render.
const calendarLabels = { labelDayButton };
const calendarComponents = { Chevron, DayButton: CalendarDayButton, PreviousMonthButton, NextMonthButton };
