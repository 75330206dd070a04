import { useId, useState, type FormEvent } from "react";
import { cn } from "../../kit/cn";
import { FormDialog } from "../../kit/form-dialog";
import { parseGoalHours } from "../../domain/dailyGoal";
import { estimateText } from "../../domain/estimate";
import { useDailyGoal } from "../../state/DailyGoalProvider";
import { FieldWarning } from "../shared/FieldWarning";
import { nameFieldClass } from "../shared/fieldStyles";

/** The goal as the field starts: a bare number for whole and half hours, "5h20" otherwise. */
function fieldText(hours: number | undefined): string {
  if (hours === undefined) return "";
  return Number.isInteger(hours * 2) ? String(hours) : estimateText(hours * 3600);
}

interface GoalDialogProps {
  open: boolean;
  onClose: () => void;
}

/** Any number of hours for the daily goal; an empty field turns the goal off. */
export function GoalDialog({ open, onClose }: GoalDialogProps) {
  const { goal, setGoal } = useDailyGoal();
  const [text, setText] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const fieldId = useId();
  const shown = text ?? fieldText(goal?.hours);

  const save = (event: FormEvent) => {
    event.preventDefault();
    const parsed = parseGoalHours(shown);
    if ("error" in parsed) {
      setError(parsed.error);
      return;
    }
    setGoal(parsed.goal);
    onClose();
  };

  return (
    <FormDialog
      open={open}
      name="goal"
      title="Daily goal"
      description="The tracked time to aim for each day. Leave the field empty for no goal."
      onSave={save}
      onClose={onClose}
      onClosed={() => {
        setText(null);
        setError(null);
      }}
      noValidate
    >
      <div className="flex flex-col gap-2">
        <div className="flex items-center gap-3">
          <label htmlFor={fieldId} className="flex-1 text-sm">
            Hours a day
          </label>
          <input
            id={fieldId}
            type="text"
            inputMode="decimal"
            autoComplete="off"
            placeholder="e.g. 5.5"
            value={shown}
            aria-invalid={error !== null}
            onChange={(event) => {
              setText(event.target.value);
              setError(null);
            }}
            className={cn(nameFieldClass, "h-8 w-24 flex-none rounded-md px-2.5 tabular-nums")}
          />
        </div>
        {error !== null && <FieldWarning message={error} />}
      </div>
    </FormDialog>
  );
}
