import type { ComponentProps, ReactNode } from "react";
import {
  AlertDialog,
  AlertDialogAction,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogFooter,
  AlertDialogHead,
} from "./alert-dialog";
import type { ButtonVariant } from "./button";

export interface ConfirmDialogProps extends Omit<ComponentProps<typeof AlertDialogContent>, "title" | "children"> {
  open: boolean;
  title: string;
  description: ReactNode;
  /** The confirming button's text, such as "Yes, Delete". */
  confirmLabel: string;
  /** The confirming button's look; destructive unless said otherwise. */
  confirmVariant?: ButtonVariant;
  /** The owner does what was asked and closes the dialog. */
  onConfirm: () => void;
  /** "Cancel" or Escape; a press on the backdrop does nothing. */
  onCancel: () => void;
}

/** Asks before something that cannot be undone: a title, a question, Cancel and a confirming button. */
export function ConfirmDialog({
  open,
  title,
  description,
  confirmLabel,
  confirmVariant = "destructive",
  onConfirm,
  onCancel,
  ...props
}: ConfirmDialogProps) {
  return (
    <AlertDialog
      open={open}
      onOpenChange={(next) => {
        if (!next) onCancel();
      }}
    >
      <AlertDialogContent data-slot="confirm-dialog" {...props}>
        <AlertDialogHead title={title} description={description} />
        <AlertDialogFooter>
          <AlertDialogCancel>Cancel</AlertDialogCancel>
          <AlertDialogAction variant={confirmVariant} onClick={onConfirm}>
            {confirmLabel}
          </AlertDialogAction>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  );
}
