import { useId, useState, type FormEvent } from "react";
import { cn } from "../../kit/cn";
import { FormDialog } from "../../kit/form-dialog";
import { BREAK_MINUTES, FOCUS_MINUTES, LONG_BREAK_EVERY } from "../../domain/focusCycle";
import { NOT_TRACKING_MINUTES, STILL_RUNNING_HOURS } from "../../domain/reminders";
import { nameFieldClass } from "../shared/fieldStyles";
import { usePaceSettings } from "./PaceSettingsProvider";

interface Range {
  min: number;
  max: number;
}

/** The typed number as a whole one inside `range`, or the nearest end of it. */
function wholeIn(text: string, range: Range, fallback: number): number {
  const value = Math.round(Number(text));
  return text.trim() === "" || !Number.isFinite(value) ? fallback : Math.min(range.max, Math.max(range.min, value));
}

function NumberRow({
  label,
  unit,
  range,
  value,
  onChange,
}: {
  label: string;
  unit: string;
  range: Range;
  value: string;
  onChange: (text: string) => void;
}) {
  const id = useId();
  return (
    <div className="flex items-center gap-3">
      <label htmlFor={id} className="flex-1 text-sm">
        {label}
      </label>
      <input
        id={id}
        type="number"
        inputMode="numeric"
        min={range.min}
        max={range.max}
        step={1}
        value={value}
        onChange={(event) => onChange(event.target.value)}
        className={cn(nameFieldClass, "h-8 w-20 flex-none rounded-md px-2.5 tabular-nums")}
      />
      <span className="w-14 text-sm text-muted-foreground">{unit}</span>
    </div>
  );
}

interface Row<K extends string> {
  key: K;
  label: string;
  unit: string;
  range: Range;
}

const CYCLE_ROWS: ReadonlyArray<Row<"focusMinutes" | "shortBreakMinutes" | "longBreakMinutes">> = [
  { key: "focusMinutes", label: "Focus", unit: "minutes", range: FOCUS_MINUTES },
  { key: "shortBreakMinutes", label: "Short break", unit: "minutes", range: BREAK_MINUTES },
  { key: "longBreakMinutes", label: "Long break", unit: "minutes", range: BREAK_MINUTES },
];

const REMINDER_ROWS: ReadonlyArray<Row<"notTrackingMinutes" | "stillRunningHours">> = [
  { key: "notTrackingMinutes", label: "Not tracking after", unit: "minutes", range: NOT_TRACKING_MINUTES },
  { key: "stillRunningHours", label: "Still running? after", unit: "hours", range: STILL_RUNNING_HOURS },
];

/** Lengths of focus periods and breaks, and after how long each reminder speaks up. */
export function PaceSettingsDialog() {
  const { cycles, setCycles, reminders, setReminders, editing, setEditing } = usePaceSettings();
  // What was typed, by setting name, until the dialog closes.
  const [fields, setFields] = useState<Record<string, string>>({});
  const shown = (key: string, value: number) => fields[key] ?? String(value);

  /** The rows' settings as saved: each typed number kept inside its range. */
  const typed = <K extends string, S extends Readonly<Record<K, number>>>(
    rows: ReadonlyArray<Row<K>>,
    settings: S,
  ): S => ({
    ...settings,
    ...Object.fromEntries(
      rows.map(({ key, range }) => [key, wholeIn(shown(key, settings[key]), range, settings[key])]),
    ),
  });

  const group = <K extends string>(
    legend: string,
    rows: ReadonlyArray<Row<K>>,
    settings: Readonly<Record<K, number>>,
  ) => (
    <fieldset className="flex flex-col gap-2">
      <legend className="mb-1 text-sm font-medium">{legend}</legend>
      {rows.map(({ key, label, unit, range }) => (
        <NumberRow
          key={key}
          label={label}
          unit={unit}
          range={range}
          value={shown(key, settings[key])}
          onChange={(text) => setFields((current) => ({ ...current, [key]: text }))}
        />
      ))}
    </fieldset>
  );

  const save = (event: FormEvent) => {
    event.preventDefault();
    setCycles(typed(CYCLE_ROWS, cycles));
    setReminders(typed(REMINDER_ROWS, reminders));
    setEditing(false);
  };

  return (
    <FormDialog
      open={editing}
      name="pace"
      title="Focus cycles and reminders"
      description={`After every ${LONG_BREAK_EVERY} focus periods the break is the long one. Turn each on or off in the menu.`}
      onSave={save}
      onClose={() => setEditing(false)}
      onClosed={() => setFields({})}
    >
      {group("Focus cycles", CYCLE_ROWS, cycles)}
      {group("Reminders", REMINDER_ROWS, reminders)}
    </FormDialog>
  );
}
