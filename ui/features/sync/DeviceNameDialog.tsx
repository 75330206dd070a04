import { useId, useState, type FormEvent } from "react";
import { cn } from "../../kit/cn";
import { FormDialog } from "../../kit/form-dialog";
import type { SessionDialogProps } from "./sessionDialogProps";
import { nameFieldClass } from "../shared/fieldStyles";

export const DEVICE_NAME_MAX = 64;

/** The name other devices show this one by, e.g. in "running on Laptop". */
export function DeviceNameDialog({ session, open, onClose }: SessionDialogProps) {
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
    <FormDialog
      open={open}
      name="device-name"
      title="This device's name"
      description="Your other devices show it where a timer runs here."
      onSave={save}
      onClose={onClose}
      onClosed={() => setText(null)}
      saveDisabled={!valid}
    >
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
    </FormDialog>
  );
}
