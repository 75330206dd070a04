import { useRef, useState } from "react";
import {
  AlertDialog,
  AlertDialogAction,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "../../kit/alert-dialog";
import { formatAwayDuration, type AwayQuestion } from "../../store/away";
import { toDateKey } from "../../store/dates";
import { useTaskActions, useTaskState } from "../../store/useTasks";

function clockTime(ms: number): string {
  return new Date(ms).toLocaleTimeString("en-IN", { hour: "numeric", minute: "2-digit" });
}

/** "7:39 pm", or "12 Feb, 11:48 pm" for a moment on another day than `other`. */
function moment(ms: number, other: number): string {
  if (toDateKey(new Date(ms)) === toDateKey(new Date(other))) return clockTime(ms);
  return new Date(ms).toLocaleString("en-IN", { day: "numeric", month: "short", hour: "numeric", minute: "2-digit" });
}

/**
 * Asks what to do with the time away from a running timer. Closing it
 * without an answer (Escape) keeps the time, as Keep does.
 */
export function AwayDialog() {
  const question = useTaskState("awayQuestion");
  const tasks = useTaskState("tasks");
  const { answerAway } = useTaskActions();
  const keepRef = useRef<HTMLButtonElement>(null);
  // The last question stays on the card while it fades out after the answer.
  const [shown, setShown] = useState<AwayQuestion | null>(question);
  if (question && question !== shown) setShown(question);

  const name = tasks.find((task) => task.id === shown?.taskId)?.name ?? "";
  const left = shown ? moment(shown.from, shown.to) : "";
  const back = shown ? clockTime(shown.to) : "";

  return (
    <AlertDialog
      open={question !== null}
      onOpenChange={(open) => {
        if (!open) answerAway("keep");
      }}
    >
      <AlertDialogContent data-dialog="away" className="max-w-md" initialFocus={keepRef}>
        <AlertDialogHeader>
          <AlertDialogTitle>
            You were away for {shown ? formatAwayDuration(shown.to - shown.from) : ""} while “{name}” was running
          </AlertDialogTitle>
          <AlertDialogDescription>
            From {left} to {back}. Until you answer, the timer stands at {left}.
          </AlertDialogDescription>
        </AlertDialogHeader>
        <AlertDialogFooter className="flex-wrap">
          <AlertDialogCancel ref={keepRef} data-answer="keep" data-tooltip="Count the time away as focus">
            Keep
          </AlertDialogCancel>
          <AlertDialogAction
            variant="outline"
            data-answer="discard-and-stop"
            data-tooltip={`Stop the timer at ${left}`}
            onClick={() => answerAway("discard-and-stop")}
          >
            Discard and stop
          </AlertDialogAction>
          <AlertDialogAction
            variant="default"
            data-answer="discard-and-continue"
            data-tooltip="Leave the time away out and go on timing from now"
            onClick={() => answerAway("discard-and-continue")}
          >
            Discard and continue
          </AlertDialogAction>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  );
}
