import { useId, useState, type FormEvent } from "react";
import { Button } from "../../kit/button";
import { cn } from "../../kit/cn";
import { Dialog, DialogClose, DialogContent, DialogFooter, DialogHead } from "../../kit/dialog";
import type { SyncSession } from "../../state/syncSession";
import { nameFieldClass } from "../shared/fieldStyles";

export const DEVICE_NAME_MAX = 64;

/** The name other devices show this one by, e.g. in "running on Laptop". */
export function DeviceNameDialog({
  session,
  open,
  onClose,
}: {
  session: SyncSession;
  open: boolean;
  onClose: () => void;
}) {
  const id = useId();
  const current = session.getStatus().settings?.deviceName ?? "";
  const [text, setText] = useState<string | null>(null);
  const value = text ?? current;
  const name = value.trim();
  const valid = name.length > 0 && name.length <= DEVICE_NAME_MAX;

  const save = (event: FormEvent) => {
    event.preventDefault();
    if (!valid) return;
    if (name !== current) void session.renameDevice(name);
    onClose();
  };

  return (
    <Dialog
      open={open}
      onOpenChange={(isOpen) => !isOpen && onClose()}
      onOpenChangeComplete={(isOpen) => !isOpen && setText(null)}
    >
      <DialogContent data-dialog="device-name" className="max-w-sm">
        <form onSubmit={save} className="grid gap-4">
          <DialogHead title="This device's name" description="Your other devices show it where a timer runs here." />
          <label htmlFor={id} className="sr-only">
            Device name
          </label>
          <input
            id={id}
            value={value}
            maxLength={DEVICE_NAME_MAX}
            aria-invalid={!valid || undefined}
            onChange={(event) => setText(event.target.value)}
            className={cn(nameFieldClass, "h-9 rounded-md px-3")}
          />
          <DialogFooter>
            <DialogClose>Cancel</DialogClose>
            <Button type="submit" disabled={!valid}>
              Save
            </Button>
          </DialogFooter>
        </form>
      </DialogContent>
    </Dialog>
  );
}
