import { useState } from "react";
import { ConfirmDialog } from "../../kit/confirm-dialog";
import { Button } from "../../kit/button";
import { TrashIcon } from "../../kit/icons";
import { useTaskActions, useTaskState } from "../../state/useTasks";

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
        data-tooltip="Clear all data"
        disabled={tasks.length === 0}
        onClick={() => setOpen(true)}
        className="text-muted-foreground hover:text-destructive"
      >
        <TrashIcon className="size-4" aria-hidden />
      </Button>
      <ConfirmDialog
        data-dialog="clear-all"
        open={open}
        title="Clear all data?"
        description="This will delete all tasks and tracked time across every date."
        confirmLabel="Yes, Clear All"
        onConfirm={() => {
          clearAllTasks();
          setOpen(false);
        }}
        onCancel={() => setOpen(false)}
      />
    </>
  );
}
