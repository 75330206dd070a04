import { useRef, useState, type FormEvent } from "react";
import { Button } from "../../kit/button";
import { cn } from "../../kit/cn";
import { PlusIcon } from "../../kit/icons";
import type { OperationResult } from "../../domain/operations";
import type { DateKey } from "../../domain/task";
import { trimName } from "../../domain/text";
import { FieldWarning } from "./FieldWarning";
import { nameFieldClass } from "./fieldStyles";
import { RepeatChoice } from "./RepeatChoice";

export interface AddTaskFormProps {
  /** The date the form is for; a change removes the warning (the typed text stays). */
  selectedDate: DateKey;
  /** Shown in the placeholder: "Add a task for {displayDate}...". */
  displayDate: string;
  /** Adds a task with the trimmed name to the form's date, repeating on `repeatDays` (none: once). */
  onAddTask: (name: string, repeatDays: readonly number[]) => OperationResult;
  /** The popup's narrow form: the repeat button shows its icon only. */
  compact?: boolean;
}

/** A name field, how the task repeats and an Add button; a refusal's message shows under the field. */
export function AddTaskForm({ selectedDate, displayDate, onAddTask, compact = false }: AddTaskFormProps) {
  const [text, setText] = useState("");
  const [warning, setWarning] = useState<string | null>(null);
  const [repeatDays, setRepeatDays] = useState<readonly number[]>([]);
  const [warnedDate, setWarnedDate] = useState(selectedDate);
  const field = useRef<HTMLInputElement>(null);

  // A warning belongs to the date it was given for.
  if (warnedDate !== selectedDate) {
    setWarnedDate(selectedDate);
    setWarning(null);
  }

  const name = trimName(text);

  const submit = (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (name === "") return;
    const result = onAddTask(name, repeatDays);
    if (result.success) {
      setText("");
      // The next task is most likely a one-off again.
      setRepeatDays([]);
      setWarning(null);
    } else if (result.error !== undefined) {
      setWarning(result.error);
    }
    // After pressing Add, the next name can be typed straight away.
    field.current?.focus();
  };

  return (
    <form data-slot="add-task-form" className="flex flex-col gap-2" onSubmit={submit}>
      <div className="flex items-center gap-2">
        <input
          ref={field}
          type="text"
          value={text}
          onChange={(event) => {
            setText(event.target.value);
            setWarning(null);
          }}
          placeholder={`Add a task for ${displayDate}...`}
          aria-label="Task name"
          aria-invalid={warning !== null}
          autoComplete="off"
          className={cn(nameFieldClass, "h-9 rounded-lg px-3")}
        />
        <RepeatChoice days={repeatDays} onChange={setRepeatDays} iconOnly={compact} />
        <Button type="submit" size="lg" disabled={name === ""}>
          <PlusIcon className="size-4" aria-hidden />
          <span className="narrow:sr-only">Add</span>
        </Button>
      </div>
      {warning !== null && <FieldWarning message={warning} />}
    </form>
  );
}
