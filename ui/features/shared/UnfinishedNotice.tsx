import { useId, useMemo, useRef, useState } from "react";
import { Button } from "../../kit/button";
import { cn } from "../../kit/cn";
import { ChevronDownIcon, RestoreIcon } from "../../kit/icons";
import { nameTakenOn, unfinishedBefore } from "../../domain/carry";
import type { DateKey, Task } from "../../domain/task";
import { useTaskActions, useTaskState } from "../../state/useTasks";
import { dayLabel } from "./dayLabel";
import { FieldWarning } from "./FieldWarning";

// The main window's boxed notice and the popup's one line, whose button reads as a link.
const LOOKS = {
  regular: {
    section: "gap-2",
    // The warning stays outside the filled box, on the page's own background.
    box: "rounded-lg border border-border bg-muted/50 px-3 py-2 text-sm",
    moveAll: { variant: "outline", size: "xs", className: undefined },
  },
  compact: {
    section: "shrink-0 gap-1 border-b border-border px-4 py-1.5 text-xs narrow:px-2",
    box: "",
    moveAll: { variant: "link", size: "xs", className: "h-auto shrink-0 px-0.5" },
  },
} as const;

function countText(count: number): string {
  return count === 1 ? "1 unfinished from an earlier day" : `${count} unfinished from earlier days`;
}

function clashText(clashes: readonly Task[], today: DateKey): string {
  const [only] = clashes;
  if (clashes.length === 1 && only) {
    return `\u201C${only.name}\u201D stays on ${dayLabel(only.date, today)}: today already has a task with this name.`;
  }
  return `${clashes.length} tasks stay where they were: today already has tasks with their names.`;
}

/**
 * Keeps the keyboard's place once the pressed button is gone: on the notice
 * if it stays, else on the last row of today's list.
 */
function keepFocus(notice: HTMLElement | null, lastRow: string): void {
  requestAnimationFrame(() => {
    const active = document.activeElement;
    if (active && active !== document.body && active.isConnected) return;
    const target = notice?.isConnected ? notice.querySelector("button") : document.querySelector(lastRow);
    if (target instanceof HTMLElement) target.focus();
  });
}

interface UnfinishedNoticeProps {
  today: DateKey;
  look: keyof typeof LOOKS;
  /** The row the keyboard goes to when the notice goes: the last of today's list. */
  lastRow: string;
}

/**
 * Above today's list: how many tasks of earlier days are still open, the
 * way to bring them all to today, and (in the main window) the list of them
 * to bring one by one.
 */
export function UnfinishedNotice({ today, look, lastRow }: UnfinishedNoticeProps) {
  const tasks = useTaskState("tasks");
  const { moveToToday } = useTaskActions();
  const unfinished = useMemo(() => unfinishedBefore(tasks, today), [tasks, today]);
  const [open, setOpen] = useState(false);
  // The tasks the last move left where they were, while they still are unfinished.
  const [clashIds, setClashIds] = useState<ReadonlySet<string>>(new Set());
  const clashes = unfinished.filter((task) => clashIds.has(task.id));
  const listId = useId();
  const notice = useRef<HTMLElement>(null);
  if (unfinished.length === 0) return null;

  const move = (chosen: readonly Task[]) => {
    const outcome = moveToToday(
      chosen.map((task) => task.id),
      today,
    );
    setClashIds(new Set(outcome.clashes.map((task) => task.id)));
    keepFocus(notice.current, lastRow);
  };
  const { section, box, moveAll } = LOOKS[look];

  return (
    <section
      ref={notice}
      data-slot="unfinished-notice"
      aria-label="Unfinished from earlier days"
      className={cn("flex flex-col text-muted-foreground", section)}
    >
      <div className={cn("flex flex-col gap-2", box)}>
        <div className="flex min-w-0 items-center gap-2">
          <RestoreIcon className="size-3.5 shrink-0" aria-hidden />
          <span data-slot="unfinished-count" className="min-w-0 flex-1 truncate">
            {countText(unfinished.length)}
          </span>
          {look === "regular" && (
            <Button
              type="button"
              variant="ghost"
              size="xs"
              aria-expanded={open}
              aria-controls={open ? listId : undefined}
              onClick={() => setOpen(!open)}
            >
              {open ? "Hide" : "Show"}
              <ChevronDownIcon className={cn("transition-transform", open && "rotate-180")} aria-hidden />
            </Button>
          )}
          <Button type="button" {...moveAll} onClick={() => move(unfinished)}>
            Move to today
          </Button>
        </div>
        {open && look === "regular" && (
          <UnfinishedList id={listId} tasks={tasks} unfinished={unfinished} today={today} onMove={move} />
        )}
      </div>
      {clashes.length > 0 && <FieldWarning message={clashText(clashes, today)} />}
    </section>
  );
}

interface UnfinishedListProps {
  id: string;
  tasks: readonly Task[];
  unfinished: readonly Task[];
  today: DateKey;
  onMove: (chosen: readonly Task[]) => void;
}

/** The open tasks one per line, newest day last, each with its own move. */
function UnfinishedList({ id, tasks, unfinished, today, onMove }: UnfinishedListProps) {
  return (
    <ul id={id} role="list" aria-label="Unfinished tasks" className="flex flex-col gap-1 pl-5.5">
      {unfinished.map((task) => {
        const taken = nameTakenOn(tasks, task.name, today);
        return (
          <li key={task.id} data-slot="unfinished-task" className="flex min-w-0 items-center gap-2">
            <span className="min-w-0 truncate text-foreground" data-tooltip={task.name} data-tooltip-truncated>
              {task.name}
            </span>
            <span className="shrink-0 text-xs">{dayLabel(task.date, today)}</span>
            <span className="flex-1" />
            {taken ? (
              <span className="shrink-0 text-xs">Already on today</span>
            ) : (
              <Button
                type="button"
                variant="ghost"
                size="xs"
                aria-label={`Move \u201C${task.name}\u201D to today`}
                onClick={() => onMove([task])}
              >
                Move
              </Button>
            )}
          </li>
        );
      })}
    </ul>
  );
}
