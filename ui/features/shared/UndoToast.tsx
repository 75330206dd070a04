import { useEffect } from "react";
import { Toast } from "../../kit/toast";
import { useTaskActions, useTaskState } from "../../state/useTasks";

/** Whether Ctrl+Z there belongs to a text field's own undo. */
function editsText(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target.isContentEditable || target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement;
}

/**
 * The window's offer to undo its last delete, clear all, sample data, import or restore.
 * Ctrl+Z takes it too, outside text fields.
 */
export function UndoToast({ regionClassName }: { regionClassName?: string }) {
  const offer = useTaskState("undoOffer");
  const { undo, dismissUndo } = useTaskActions();

  useEffect(() => {
    if (!offer) return;
    const onKey = (event: KeyboardEvent) => {
      const ctrlZ = event.ctrlKey && !event.shiftKey && !event.altKey && event.key.toLowerCase() === "z";
      if (!ctrlZ || event.defaultPrevented || editsText(event.target)) return;
      event.preventDefault();
      undo();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [offer, undo]);

  return (
    <Toast toast={offer} actionLabel="Undo" onAction={undo} onDismiss={dismissUndo} regionClassName={regionClassName} />
  );
}
