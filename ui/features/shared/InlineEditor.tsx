import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { Button } from "../../kit/button";
import { cn } from "../../kit/cn";
import { CheckIcon, CloseIcon } from "../../kit/icons";
import type { OperationResult } from "../../domain/operations";
import { FieldWarning } from "./FieldWarning";
import { nameFieldClass } from "./fieldStyles";

export interface InlineEditorProps {
  /** The editor's data-slot: the list's focus keeping finds the button that opened it by this. */
  slot: string;
  initialText: string;
  /** The field's accessible name. */
  label: string;
  placeholder?: string;
  saveLabel: string;
  cancelLabel: string;
  fieldClassName?: string;
  onSave: (text: string) => OperationResult;
  onDone: () => void;
}

/** A field edited in place inside a row. Only save, Enter, cancel and Escape close it. */
export function InlineEditor({
  slot,
  initialText,
  label,
  placeholder,
  saveLabel,
  cancelLabel,
  fieldClassName,
  onSave,
  onDone,
}: InlineEditorProps) {
  const [text, setText] = useState(initialText);
  const [warning, setWarning] = useState<string | null>(null);
  const field = useRef<HTMLInputElement>(null);

  useEffect(() => {
    // Focus on open, caret at the end: edits are usually small corrections.
    const input = field.current;
    if (!input) return;
    input.focus();
    input.setSelectionRange(input.value.length, input.value.length);
  }, []);

  const save = () => {
    const result = onSave(text);
    if (result.success) onDone();
    else if (result.error !== undefined) setWarning(result.error);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    // Enter that confirms an input method's composition is not a save.
    if (event.nativeEvent.isComposing) return;
    if (event.key === "Enter") {
      // Suppressed, so the reorderable list and anything around ignore it.
      event.preventDefault();
      save();
    } else if (event.key === "Escape") {
      event.preventDefault();
      onDone();
    }
  };

  return (
    <div data-slot={slot} data-inline-editor className="flex flex-col gap-2">
      <div className="flex items-center gap-2">
        <input
          type="text"
          value={text}
          onChange={(event) => {
            setText(event.target.value);
            setWarning(null);
          }}
          onKeyDown={onKeyDown}
          ref={field}
          aria-label={label}
          aria-invalid={warning !== null}
          placeholder={placeholder}
          autoComplete="off"
          className={cn(nameFieldClass, "h-8 rounded-md px-2.5", fieldClassName)}
        />
        <Button type="button" variant="ghost" size="icon-sm" aria-label={saveLabel} data-tooltip="Save" onClick={save}>
          <CheckIcon className="size-3.5" aria-hidden />
        </Button>
        <Button
          type="button"
          variant="ghost"
          size="icon-sm"
          aria-label={cancelLabel}
          data-tooltip="Cancel"
          onClick={onDone}
        >
          <CloseIcon className="size-3.5" aria-hidden />
        </Button>
      </div>
      {warning !== null && <FieldWarning message={warning} />}
    </div>
  );
}
