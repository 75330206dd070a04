import {
  MenuCheckboxItem,
  MenuGroup,
  MenuGroupLabel,
  MenuRadioGroup,
  MenuRadioItem,
  MenuSeparator,
} from "../../kit/menu";
import { EVERY_DAY, WEEKDAYS } from "../../domain/recurring";

// Monday first, as a working week reads.
const DAY_NAMES: ReadonlyArray<[number, string]> = [
  [1, "Monday"],
  [2, "Tuesday"],
  [3, "Wednesday"],
  [4, "Thursday"],
  [5, "Friday"],
  [6, "Saturday"],
  [0, "Sunday"],
];

const PRESETS = { never: [], daily: EVERY_DAY, weekdays: WEEKDAYS } as const;
const PRESET_NAMES = { never: "Does not repeat", daily: "Every day", weekdays: "Weekdays" } as const;

function presetOf(days: readonly number[]): keyof typeof PRESETS | "chosen" {
  const same = (preset: readonly number[]) => preset.length === days.length && preset.every((d) => days.includes(d));
  const found = Object.entries(PRESETS).find(([, preset]) => same(preset))?.[0];
  return (found as keyof typeof PRESETS | undefined) ?? "chosen";
}

/** How the days read: "Every day", "Weekdays", "Monday, Friday". */
export function repeatText(days: readonly number[]): string {
  const preset = presetOf(days);
  if (preset !== "chosen") return PRESET_NAMES[preset];
  return DAY_NAMES.filter(([day]) => days.includes(day))
    .map(([, name]) => name)
    .join(", ");
}

interface RepeatMenuItemsProps {
  days: readonly number[];
  /** The days of the week chosen now; none for no repetition. */
  onChange: (days: readonly number[]) => void;
}

/** A menu's repeat choice: the usual patterns, then the days one by one. */
export function RepeatMenuItems({ days, onChange }: RepeatMenuItemsProps) {
  const toggleDay = (day: number, on: boolean) => onChange(on ? [...days, day] : days.filter((other) => other !== day));
  return (
    <>
      <MenuGroup>
        <MenuGroupLabel>Repeat</MenuGroupLabel>
        <MenuRadioGroup
          value={presetOf(days)}
          onValueChange={(value: keyof typeof PRESETS) => onChange(PRESETS[value])}
        >
          {Object.entries(PRESET_NAMES).map(([value, name]) => (
            <MenuRadioItem key={value} value={value}>
              {name}
            </MenuRadioItem>
          ))}
        </MenuRadioGroup>
      </MenuGroup>
      <MenuSeparator />
      <MenuGroup>
        <MenuGroupLabel>Repeat on</MenuGroupLabel>
        {DAY_NAMES.map(([day, name]) => (
          <MenuCheckboxItem
            key={day}
            checked={days.includes(day)}
            onCheckedChange={(on: boolean) => toggleDay(day, on)}
          >
            {name}
          </MenuCheckboxItem>
        ))}
      </MenuGroup>
    </>
  );
}
