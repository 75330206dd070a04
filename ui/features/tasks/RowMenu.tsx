import { useId } from "react";
import { Button } from "../../kit/button";
import { MoreIcon } from "../../kit/icons";
import { Menu, MenuContent, MenuItem, MenuNote, MenuTrigger } from "../../kit/menu";
import type { Task } from "../../domain/task";
import type { MoveChoice } from "./useMoveToToday";

interface RowMenuProps {
  task: Task;
  moveChoice: MoveChoice;
  onMoveToToday: (task: Task) => void;
}

/** A row's less frequent actions: for an unfinished task of an earlier day, the move to today. */
export function RowMenu({ task, moveChoice, onMoveToToday }: RowMenuProps) {
  const noteId = useId();
  const taken = moveChoice === "taken";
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
        <MenuItem disabled={taken} aria-describedby={taken ? noteId : undefined} onClick={() => onMoveToToday(task)}>
          Move to today
        </MenuItem>
        {taken && <MenuNote id={noteId}>Today already has a task with this name.</MenuNote>}
      </MenuContent>
    </Menu>
  );
}
