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

/** Lengths of focus periods and breaks, and after how long each reminder speaks up. */
export function PaceSettingsDialog() {
  const { cycles, setCycles, reminders, setReminders, editing, setEditing } = usePaceSettings();
  const [fields, setFields] = useState<Record<string, string>>({});
  const shown = (key: string, value: number) => fields[key] ?? String(value);
  const field = (key: string, value: number) => ({
    value: shown(key, value),
    onChange: (text: string) => setFields((current) => ({ ...current, [key]: text })),
  });

  const save = (event: FormEvent) => {
    event.preventDefault();
    setCycles({
      ...cycles,
      focusMinutes: wholeIn(shown("focus", cycles.focusMinutes), FOCUS_MINUTES, cycles.focusMinutes),
      shortBreakMinutes: wholeIn(shown("short", cycles.shortBreakMinutes), BREAK_MINUTES, cycles.shortBreakMinutes),
      longBreakMinutes: wholeIn(shown("long", cycles.longBreakMinutes), BREAK_MINUTES, cycles.longBreakMinutes),
    });
    const { notTrackingMinutes, stillRunningHours } = reminders;
    setReminders({
      ...reminders,
      notTrackingMinutes: wholeIn(shown("idle", notTrackingMinutes), NOT_TRACKING_MINUTES, notTrackingMinutes),
      stillRunningHours: wholeIn(shown("long-run", stillRunningHours), STILL_RUNNING_HOURS, stillRunningHours),
    });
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
      <fieldset className="flex flex-col gap-2">
        <legend className="mb-1 text-sm font-medium">Focus cycles</legend>
        <NumberRow label="Focus" unit="minutes" range={FOCUS_MINUTES} {...field("focus", cycles.focusMinutes)} />
        <NumberRow
          label="Short break"
          unit="minutes"
          range={BREAK_MINUTES}
          {...field("short", cycles.shortBreakMinutes)}
        />
        <NumberRow
          label="Long break"
          unit="minutes"
          range={BREAK_MINUTES}
          {...field("long", cycles.longBreakMinutes)}
        />
      </fieldset>
      <fieldset className="flex flex-col gap-2">
        <legend className="mb-1 text-sm font-medium">Reminders</legend>
        <NumberRow
          label="Not tracking after"
          unit="minutes"
          range={NOT_TRACKING_MINUTES}
          {...field("idle", reminders.notTrackingMinutes)}
        />
        <NumberRow
          label="Still running? after"
          unit="hours"
          range={STILL_RUNNING_HOURS}
          {...field("long-run", reminders.stillRunningHours)}
        />
      </fieldset>
    </FormDialog>
  );
}
