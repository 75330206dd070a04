import type { FormEvent, ReactNode } from "react";
import { Button } from "./button";
import { Dialog, DialogClose, DialogContent, DialogFooter, DialogHead } from "./dialog";

export interface FormDialogProps {
  open: boolean;
  /** Names the dialog (`data-dialog`) for its styles and for tests. */
  name: string;
  title: ReactNode;
  description: ReactNode;
  /** The fields, between the head and the buttons. */
  children: ReactNode;
  /** Save or Enter; the owner checks the fields and closes the dialog when they are good. */
  onSave: (event: FormEvent) => void;
  /** Cancel, Escape or a press on the backdrop. */
  onClose: () => void;
  /** Once the closing animation is over: the owner forgets what was typed. */
  onClosed: () => void;
  saveDisabled?: boolean;
  /** The owner checks the fields itself and names what is wrong in its own words. */
  noValidate?: boolean;
}

/** A small settings form in a dialog: a head, the fields, then Cancel and Save. */
export function FormDialog({
  open,
  name,
  title,
  description,
  children,
  onSave,
  onClose,
  onClosed,
  saveDisabled,
  noValidate,
}: FormDialogProps) {
  return (
    <Dialog
      open={open}
      onOpenChange={(isOpen) => !isOpen && onClose()}
      onOpenChangeComplete={(isOpen) => !isOpen && onClosed()}
    >
      <DialogContent data-dialog={name} className="max-w-sm">
        <form onSubmit={onSave} className="grid gap-4" noValidate={noValidate}>
          <DialogHead title={title} description={description} />
          {children}
          <DialogFooter>
            <DialogClose>Cancel</DialogClose>
            <Button type="submit" disabled={saveDisabled}>
              Save
            </Button>
          </DialogFooter>
        </form>
      </DialogContent>
    </Dialog>
  );
}
