import { useState } from "react";
import { ConfirmDialog } from "../../kit/confirm-dialog";
import type { Task } from "../../domain/task";

export interface DeleteTaskDialogProps {
  /** The task to confirm; the dialog is open exactly while one is given. */
  task: Task | null;
  /** "Yes, Delete": the owner deletes the task and then clears `task`. */
  onConfirm: () => void;
  /** "Cancel" or Escape: the owner clears `task`. */
  onCancel: () => void;
}

/** Asks before a task is deleted. A press on the backdrop does nothing. */
export function DeleteTaskDialog({ task, onConfirm, onCancel }: DeleteTaskDialogProps) {
  // Keeps the name on the card while it fades out after the owner cleared `task`.
  const [shown, setShown] = useState(task);
  if (task !== null && task !== shown) setShown(task);

  return (
    <ConfirmDialog
      data-dialog="delete-task"
      open={task !== null}
      title="Delete task?"
      description={`Are you sure you want to delete \u201C${shown?.name ?? ""}\u201D?`}
      confirmLabel="Yes, Delete"
      onConfirm={onConfirm}
      onCancel={onCancel}
    />
  );
}
