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
import { Button } from "../../kit/button";
import { TrashIcon } from "../../kit/icons";
import { useTaskActions, useTaskState } from "../../store/useTasks";

/** The header's button that deletes every task of every date after a confirmation. */
export function ClearAllControl() {
  const tasks = useTaskState("tasks");
  const { clearAllTasks } = useTaskActions();
  const [open, setOpen] = useState(false);

  return (
    <>
      <Button
        type="button"
        variant="ghost"
        size="icon-sm"
        aria-label="Clear all data"
        title="Clear all data"
        disabled={tasks.length === 0}
        onClick={() => setOpen(true)}
        className="text-muted-foreground hover:text-destructive"
      >
        <TrashIcon className="size-4" aria-hidden />
      </Button>
      <AlertDialog open={open} onOpenChange={setOpen}>
        <AlertDialogContent data-dialog="clear-all">
          <AlertDialogHeader>
            <AlertDialogTitle>Clear all data?</AlertDialogTitle>
            <AlertDialogDescription>
              This will delete all tasks and tracked time across every date.
            </AlertDialogDescription>
          </AlertDialogHeader>
          <AlertDialogFooter>
            <AlertDialogCancel>Cancel</AlertDialogCancel>
            <AlertDialogAction
              onClick={() => {
                clearAllTasks();
                setOpen(false);
              }}
            >
              Yes, Clear All
            </AlertDialogAction>
          </AlertDialogFooter>
        </AlertDialogContent>
      </AlertDialog>
    </>
  );
}
