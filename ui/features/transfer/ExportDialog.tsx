import { useState } from "react";
import { Button } from "../../kit/button";
import { Dialog, DialogClose, DialogContent, DialogFooter, DialogHead } from "../../kit/dialog";
import { RadioGroup, RadioGroupItem } from "../../kit/radio-group";
import { exportText, stretchCount, suggestedFileName, type ExportFormat } from "../../domain/transfer/exportText";
import { failureMessage, type TransferPort } from "../../platform/transferPort";
import { tasksInRange } from "../../domain/transfer/range";
import type { TaskList } from "../../domain/task";
import { useTaskState } from "../../state/useTasks";
import { useToday } from "../../state/useToday";
import { RANGE_CHOICES, rangeOf, type RangeChoice } from "./exportRanges";
import type { FixedRange } from "../shared/transferActions";

export interface ExportDialogProps {
  port: TransferPort;
  open: boolean;
  /** The range chosen elsewhere; without one the dialog offers its own. */
  fixed: FixedRange | null;
  onClose: () => void;
}

type Outcome = { saving: true } | { path: string } | { error: string } | null;

const FORMATS: ReadonlyArray<{ value: ExportFormat; label: string; hint: string }> = [
  {
    value: "csv-stretches",
    label: "CSV, one row per focus stretch",
    hint: "Date, task, start, end, seconds, completed",
  },
  { value: "csv-daily", label: "CSV, totals per task and day", hint: "Date, task, seconds, duration, completed" },
  { value: "json", label: "JSON", hint: "Everything about the tasks; Vorla can import it again" },
];

const counted = (count: number, one: string, many: string) => `${count} ${count === 1 ? one : many}`;

/**
 * The tasks the export holds and their focus stretches (the stretch CSV's rows), which differ
 * whenever a task was timed more than once or not at all. Drawn only while the dialog is open,
 * as a running stretch counts from the store's clock.
 */
function ExportCounts({ tasks }: { tasks: TaskList }) {
  const now = useTaskState("currentTimeMs");
  const stretches = stretchCount(tasks, now);
  return `${counted(tasks.length, "task", "tasks")} with ${stretches === 0 ? "no focus stretches" : counted(stretches, "focus stretch", "focus stretches")}`;
}

/** Export…: format and range, then the desktop's save dialog; says where the file went or why it did not. */
export function ExportDialog({ port, open, fixed, onClose }: ExportDialogProps) {
  const tasks = useTaskState("tasks");
  const today = useToday();
  const [format, setFormat] = useState<ExportFormat>("csv-stretches");
  const [choice, setChoice] = useState<RangeChoice>("all");
  const [outcome, setOutcome] = useState<Outcome>(null);
  const range = fixed?.range ?? rangeOf(choice, today);

  const save = () => {
    const request = { format, range };
    const result = exportText(tasks, request, Date.now());
    if ("error" in result) return setOutcome(result);
    setOutcome({ saving: true });
    port.saveExport(suggestedFileName(request), result.text, format === "json" ? "json" : "csv").then(
      (saved) => setOutcome(saved),
      (error: unknown) => setOutcome({ error: failureMessage(error) }),
    );
  };

  const saved = outcome !== null && "path" in outcome;
  const saving = outcome !== null && "saving" in outcome;
  return (
    <Dialog
      open={open}
      onOpenChange={(next) => !next && !saving && onClose()}
      onOpenChangeComplete={(isOpen) => !isOpen && setOutcome(null)}
    >
      <DialogContent data-dialog="export">
        <DialogHead
          title="Export tasks"
          description={
            <>
              {fixed ? `${fixed.label}: ` : ""}
              <ExportCounts tasks={tasksInRange(tasks, range)} />, saved to a file you choose.
            </>
          }
        />
        <fieldset className="flex flex-col gap-1" disabled={saving || saved}>
          <legend className="mb-1 text-sm font-medium">Format</legend>
          <RadioGroup aria-label="Format" value={format} onValueChange={(value) => setFormat(value as ExportFormat)}>
            {FORMATS.map(({ value, label, hint }) => (
              <RadioGroupItem key={value} value={value} hint={hint} disabled={saving || saved}>
                {label}
              </RadioGroupItem>
            ))}
          </RadioGroup>
        </fieldset>
        {!fixed && (
          <fieldset className="flex flex-col gap-1" disabled={saving || saved}>
            <legend className="mb-1 text-sm font-medium">Dates</legend>
            <RadioGroup aria-label="Dates" value={choice} onValueChange={(value) => setChoice(value as RangeChoice)}>
              {RANGE_CHOICES.map(({ value, label }) => (
                <RadioGroupItem key={value} value={value} disabled={saving || saved}>
                  {label}
                </RadioGroupItem>
              ))}
            </RadioGroup>
          </fieldset>
        )}
        <ExportOutcome outcome={outcome} />
        <DialogFooter>
          {saved ? (
            <DialogClose variant="default">Done</DialogClose>
          ) : (
            <>
              <DialogClose disabled={saving}>Cancel</DialogClose>
              <Button type="button" onClick={save} disabled={saving || !port.available}>
                {saving ? "Saving…" : "Export…"}
              </Button>
            </>
          )}
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}

function ExportOutcome({ outcome }: { outcome: Outcome }) {
  if (outcome !== null && "path" in outcome) {
    return (
      <p role="status" className="text-sm break-all">
        Saved to <span className="font-mono text-xs">{outcome.path}</span>
      </p>
    );
  }
  if (outcome !== null && "error" in outcome) {
    return (
      <p role="alert" className="text-sm text-destructive">
        {outcome.error}
      </p>
    );
  }
  return null;
}
