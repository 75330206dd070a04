import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { Button } from "../../kit/button";
import { cn } from "../../kit/cn";
import { CheckIcon, CloseIcon } from "../../kit/icons";
import type { OperationResult } from "../../domain/operations";
import { FieldWarning } from "./FieldWarning";
import { nameFieldClass } from "./fieldStyles";

export interface RenameEditorProps {
  taskId: string;
  /** The name when the editor opened; the text and the field's name keep it even if the task is renamed elsewhere. */
  initialName: string;
  onRename: (id: string, name: string) => OperationResult;
  onDone: () => void;
}

/** Edits a task's name in place. Only save, Enter, cancel and Escape close it. */
export function RenameEditor({ taskId, initialName, onRename, onDone }: RenameEditorProps) {
  // Both fixed at opening: a rename from the other window changes neither.
  const [openedAs] = useState(initialName);
  const [text, setText] = useState(initialName);
  const [warning, setWarning] = useState<string | null>(null);
  const field = useRef<HTMLInputElement>(null);

  useEffect(() => {
    // Focus on open, caret at the end: renames are usually small corrections.
    const input = field.current;
    if (!input) return;
    input.focus();
    input.setSelectionRange(input.value.length, input.value.length);
  }, []);

  const save = () => {
    const result = onRename(taskId, text);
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
    <div data-slot="rename-editor" className="flex flex-col gap-2">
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
          aria-label={`New name for ${openedAs}`}
          aria-invalid={warning !== null}
          autoComplete="off"
          className={cn(nameFieldClass, "h-8 rounded-md px-2.5")}
        />
        <Button
          type="button"
          variant="ghost"
          size="icon-sm"
          aria-label="Save task name"
          data-tooltip="Save"
          onClick={save}
        >
          <CheckIcon className="size-3.5" aria-hidden />
        </Button>
        <Button
          type="button"
          variant="ghost"
          size="icon-sm"
          aria-label="Cancel rename"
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
