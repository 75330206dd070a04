import { useState } from "react";
import { Button } from "../../kit/button";
import { ConfirmDialog } from "../../kit/confirm-dialog";
import { useTaskActions, useTaskState } from "../../state/useTasks";

/** Loads the sample data: at once over an empty list, after a confirmation over the user's own tasks. */
export function LoadSampleButton() {
  const hasTasks = useTaskState("tasks").length > 0;
  const { loadSampleData } = useTaskActions();
  const [open, setOpen] = useState(false);

  return (
    <>
      <Button type="button" variant="outline" size="xs" onClick={() => (hasTasks ? setOpen(true) : loadSampleData())}>
        Load sample data
      </Button>
      <ConfirmDialog
        data-dialog="load-sample"
        open={open}
        title="Replace all your tasks with the sample?"
        description="Every task and its tracked time, across every date, gives way to four sample tasks. You can undo this from the note that follows."
        confirmLabel="Yes, Replace"
        onConfirm={() => {
          loadSampleData();
          setOpen(false);
        }}
        onCancel={() => setOpen(false)}
      />
    </>
  );
}
