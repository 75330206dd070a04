import { useId } from "react";
import { Button } from "../../kit/button";
import { MoreIcon } from "../../kit/icons";
import {
  Menu,
  MenuCheckboxItem,
  MenuContent,
  MenuGroup,
  MenuGroupLabel,
  MenuItem,
  MenuNote,
  MenuRadioGroup,
  MenuRadioItem,
  MenuSeparator,
  MenuTrigger,
} from "../../kit/menu";
import { EVERY_DAY, WEEKDAYS } from "../../domain/recurring";
import type { Task } from "../../domain/task";
import type { MoveChoice } from "./useMoveToToday";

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

function presetOf(days: readonly number[]): string {
  const same = (preset: readonly number[]) => preset.length === days.length && preset.every((d) => days.includes(d));
  return Object.entries(PRESETS).find(([, preset]) => same(preset))?.[0] ?? "chosen";
}

interface RowMenuProps {
  task: Task;
  onSetRepeat: (id: string, days: readonly number[]) => void;
  /** Set for an unfinished task of an earlier day. */
  moveChoice?: MoveChoice;
  onMoveToToday?: (task: Task) => void;
}

/** A row's less frequent actions: how the task repeats and, on an earlier day, the move to today. */
export function RowMenu({ task, onSetRepeat, moveChoice, onMoveToToday }: RowMenuProps) {
  const noteId = useId();
  const days = task.repeat?.days ?? [];
  const taken = moveChoice === "taken";
  const toggleDay = (day: number, on: boolean) =>
    onSetRepeat(task.id, on ? [...days, day] : days.filter((other) => other !== day));
  return (
    <Menu>
      <MenuTrigger
        render={
          <Button
            type="button"
            variant="ghost"
            size="icon-sm"
            aria-label={`More actions for ${task.name}`}
            data-tooltip="More actions"
            className="text-muted-foreground hover:text-foreground"
          />
        }
      >
        <MoreIcon className="size-3.5" aria-hidden />
      </MenuTrigger>
      <MenuContent data-menu="row">
        {moveChoice && onMoveToToday && (
          <>
            <MenuItem
              disabled={taken}
              aria-describedby={taken ? noteId : undefined}
              onClick={() => onMoveToToday(task)}
            >
              Move to today
            </MenuItem>
            {taken && <MenuNote id={noteId}>Today already has a task with this name.</MenuNote>}
            <MenuSeparator />
          </>
        )}
        <MenuGroup>
          <MenuGroupLabel>Repeat</MenuGroupLabel>
          <MenuRadioGroup
            value={presetOf(days)}
            onValueChange={(value: keyof typeof PRESETS) => onSetRepeat(task.id, PRESETS[value])}
          >
            <MenuRadioItem value="never">Does not repeat</MenuRadioItem>
            <MenuRadioItem value="daily">Every day</MenuRadioItem>
            <MenuRadioItem value="weekdays">Weekdays</MenuRadioItem>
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
      </MenuContent>
    </Menu>
  );
}
