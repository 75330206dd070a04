import { useId } from "react";
import { MoreIcon } from "../../kit/icons";
import { MenuItem, MenuNote, MenuSeparator } from "../../kit/menu";
import { MenuButton } from "../../kit/menu-button";
import type { Task } from "../../domain/task";
import { RepeatMenuItems } from "./RepeatMenuItems";

/** Whether a row's task can go to today, or stays because today has its name. */
export type MoveChoice = "ready" | "taken";

// The main window's rows and the popup's denser ones.
const SIZES = {
  regular: { button: "icon-sm", icon: "size-3.5" },
  compact: { button: "icon-xs", icon: "size-3" },
} as const;

interface RowMenuProps {
  task: Task;
  onSetRepeat: (id: string, days: readonly number[]) => void;
  /** Set for an unfinished task of an earlier day. */
  moveChoice?: MoveChoice;
  onMoveToToday?: (task: Task) => void;
  look?: keyof typeof SIZES;
}

/** A row's less frequent actions: how the task repeats and, on an earlier day, the move to today. */
export function RowMenu({ task, onSetRepeat, moveChoice, onMoveToToday, look = "regular" }: RowMenuProps) {
  const noteId = useId();
  const taken = moveChoice === "taken";
  const { button, icon } = SIZES[look];
  return (
    <MenuButton
      menu="row"
      variant="ghost"
      size={button}
      aria-label={`More actions for ${task.name}`}
      data-tooltip="More actions"
      className="text-muted-foreground hover:text-foreground"
      face={<MoreIcon className={icon} aria-hidden />}
    >
      {moveChoice && onMoveToToday && (
        <>
          <MenuItem disabled={taken} aria-describedby={taken ? noteId : undefined} onClick={() => onMoveToToday(task)}>
            Move to today
          </MenuItem>
          {taken && <MenuNote id={noteId}>Today already has a task with this name.</MenuNote>}
          <MenuSeparator />
        </>
      )}
      <RepeatMenuItems days={task.repeat?.days ?? []} onChange={(days) => onSetRepeat(task.id, days)} />
    </MenuButton>
  );
}
