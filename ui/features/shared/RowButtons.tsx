import type { ReactNode } from "react";
import { cn } from "../../kit/cn";
import { Button } from "../../kit/button";
import { EstimateIcon, PauseIcon, PlayIcon, RenameIcon, TrashIcon } from "../../kit/icons";
import type { Task } from "../../domain/task";
import { CompletionCheckbox } from "./CompletionCheckbox";
import type { RowActions } from "./rowActions";

// The main window's rows and the popup's denser ones: sizes, spacing and wording.
const LOOKS = {
  regular: {
    gap: "gap-1.5",
    button: "icon-sm",
    icon: "size-3.5",
    timerNoun: "timer for ",
    hints: {
      play: "Play timer",
      pause: "Pause timer",
      estimate: "Set estimate",
      rename: "Rename task",
      delete: "Delete task",
    },
    editClass: "text-muted-foreground hover:text-foreground",
    // A completed task's timer cannot start, so the button is left out.
    timerWhenCompleted: false,
  },
  compact: {
    gap: "gap-0.5",
    button: "icon-xs",
    icon: "size-3",
    timerNoun: "",
    hints: { play: "Play", pause: "Pause", estimate: "Estimate", rename: "Rename", delete: "Delete" },
    editClass: undefined,
    // Always shown; the store ignores it for a completed task.
    timerWhenCompleted: true,
  },
} as const;

interface RowButtonsProps extends Pick<RowActions, "onToggleRunning" | "onToggleCompleted" | "onRequestDelete"> {
  task: Task;
  look: keyof typeof LOOKS;
  onStartRename: () => void;
  onStartEstimate: () => void;
  /** Shown before the buttons, in the same cluster. */
  children?: ReactNode;
  /** The row's menu of less frequent actions, after the delete button. */
  menu?: ReactNode;
}

/** A row's timer, estimate, rename and delete buttons and its completion checkbox. */
export function RowButtons({
  task,
  look,
  onToggleRunning,
  onToggleCompleted,
  onStartRename,
  onStartEstimate,
  onRequestDelete,
  children,
  menu,
}: RowButtonsProps) {
  const { gap, button, icon, timerNoun, hints, editClass, timerWhenCompleted } = LOOKS[look];
  const { name, isRunning } = task;
  // Estimate and rename open an editor in the row; delete asks first.
  const edits = [
    {
      key: "estimate",
      label: `Set estimate for ${name}`,
      hint: hints.estimate,
      opens: "estimate-editor",
      onClick: onStartEstimate,
      className: editClass,
      Icon: EstimateIcon,
    },
    {
      key: "rename",
      label: `Rename ${name}`,
      hint: hints.rename,
      opens: "rename-editor",
      onClick: onStartRename,
      className: editClass,
      Icon: RenameIcon,
    },
    {
      key: "delete",
      label: `Delete ${name}`,
      hint: hints.delete,
      opens: undefined,
      onClick: () => onRequestDelete(task),
      className: "text-muted-foreground hover:text-destructive",
      Icon: TrashIcon,
    },
  ];
  return (
    <div className={cn("flex shrink-0 items-center", gap)}>
      {children}
      {onToggleRunning && (timerWhenCompleted || !task.completed) && (
        <Button
          type="button"
          variant={isRunning ? "default" : "ghost"}
          size={button}
          aria-label={`${isRunning ? "Pause" : "Play"} ${timerNoun}${name}`}
          data-tooltip={isRunning ? hints.pause : hints.play}
          onClick={() => onToggleRunning(task.id)}
        >
          {isRunning ? <PauseIcon className={icon} aria-hidden /> : <PlayIcon className={icon} aria-hidden />}
        </Button>
      )}
      {edits.map(({ key, label, hint, opens, onClick, className, Icon }) => (
        <Button
          key={key}
          type="button"
          variant="ghost"
          size={button}
          aria-label={label}
          data-tooltip={hint}
          data-opens={opens}
          onClick={onClick}
          className={className}
        >
          <Icon className={icon} aria-hidden />
        </Button>
      ))}
      {menu}
      <CompletionCheckbox task={task} onToggleCompleted={onToggleCompleted} />
    </div>
  );
}
