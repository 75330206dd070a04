import { useRef, useState } from "react";
import {
  AlertDialog,
  AlertDialogAction,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogFooter,
  AlertDialogHead,
} from "../../kit/alert-dialog";
import { formatAwayPeriod, toNearestMinute, type AwayQuestion } from "../../domain/away";
import { toDateKey } from "../../domain/dates";
import { useTaskActions, useTaskState } from "../../state/useTasks";

/** "7:39 pm", to the nearest minute as the duration beside it counts. */
function clockTime(ms: number): string {
  return new Date(toNearestMinute(ms)).toLocaleTimeString("en-IN", { hour: "numeric", minute: "2-digit" });
}

/** "7:39 pm", or "12 Feb, 11:48 pm" for a moment on another day than `other`. */
function moment(ms: number, other: number): string {
  if (toDateKey(new Date(ms)) === toDateKey(new Date(other))) return clockTime(ms);
  return new Date(toNearestMinute(ms)).toLocaleString("en-IN", {
    day: "numeric",
    month: "short",
    hour: "numeric",
    minute: "2-digit",
  });
}

/** The heading and the line under it: the user away, or Vorla itself not running. */
function texts(question: AwayQuestion | null, name: string) {
  if (!question) return { title: "", description: "" };
  const duration = formatAwayPeriod(question);
  const left = moment(question.from, question.to);
  const back = clockTime(question.to);
  const held = `Until you answer, the timer counts only up to ${left}.`;
  return question.closed
    ? {
        title: `Vorla was closed for ${duration} while \u201C${name}\u201D was running`,
        description: `Vorla stopped at ${left} and started again at ${back}. ${held}`,
      }
    : {
        title: `You were away for ${duration} while \u201C${name}\u201D was running`,
        description: `You left at ${left} and came back at ${back}. ${held}`,
      };
}

/**
 * Asks what to do with the time away from a running timer, or the time
 * Vorla was closed while it ran. Keep, the safe answer, is the primary
 * button and has the focus, so Enter takes it; closing the dialog without
 * an answer (Escape) keeps the time too.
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
  const { title, description } = texts(shown, name);
  const left = shown ? moment(shown.from, shown.to) : "";

  return (
    <AlertDialog
      open={question !== null}
      onOpenChange={(open) => {
        if (!open) answerAway("keep");
      }}
    >
      <AlertDialogContent data-dialog="away" className="max-w-md" initialFocus={keepRef}>
        <AlertDialogHead title={title} description={description} />
        <AlertDialogFooter className="flex-wrap">
          <AlertDialogAction
            variant="outline"
            data-answer="discard-and-stop"
            data-tooltip={`Stop the timer at ${left}`}
            onClick={() => answerAway("discard-and-stop")}
          >
            Discard and stop
          </AlertDialogAction>
          <AlertDialogAction
            variant="outline"
            data-answer="discard-and-continue"
            data-tooltip="Leave this time out and go on timing from now"
            onClick={() => answerAway("discard-and-continue")}
          >
            Discard and continue
          </AlertDialogAction>
          <AlertDialogCancel ref={keepRef} variant="default" data-answer="keep" data-tooltip="Count this time as focus">
            Keep
          </AlertDialogCancel>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  );
}
