import { useState } from "react";
import {
  AlertDialog,
  AlertDialogAction,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "../../kit/alert-dialog";
import type { Task } from "../../store/task";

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
    <AlertDialog
      open={task !== null}
      onOpenChange={(open) => {
        if (!open) onCancel();
      }}
    >
      <AlertDialogContent data-dialog="delete-task">
        <AlertDialogHeader>
          <AlertDialogTitle>Delete task?</AlertDialogTitle>
          <AlertDialogDescription>{`Are you sure you want to delete \u201C${shown?.name ?? ""}\u201D?`}</AlertDialogDescription>
        </AlertDialogHeader>
        <AlertDialogFooter>
          <AlertDialogCancel>Cancel</AlertDialogCancel>
          <AlertDialogAction onClick={onConfirm}>Yes, Delete</AlertDialogAction>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  );
}
