import { useMemo, useRef, useState, type PointerEvent } from "react";
import { useIsPresent } from "motion/react";
import type { Task, TaskList } from "../../domain/task";
import { ReorderSlides } from "./ReorderSlides";
import type { RowActions } from "../shared/rowActions";
import { DateTaskList } from "./DateTaskList";
import { TaskRow } from "./TaskRow";
import { useListFocus } from "../shared/listFocus";
import { REORDER_HELP, REORDER_HELP_ID, reorderAnnouncement } from "./reorderModel";
import { useKeyboardReorder, type ReorderNews } from "./useKeyboardReorder";
import { usePointerReorder } from "./usePointerReorder";
import type { MoveChoice } from "../shared/RowMenu";

interface PendingListProps extends RowActions {
  tasks: TaskList;
  onReorder: (newOrder: Task[]) => void;
  onToggleRunning: (id: string) => void;
  /** On an earlier day: the unfinished tasks' move to today, offered from their menus. */
  moveChoices: ReadonlyMap<string, MoveChoice>;
  onMoveToToday: (task: Task) => void;
}

/**
 * One date's pending tasks, reordered by dragging a row's handle or from the
 * keyboard. Every new order goes to the store at once. When the date
 * changes the whole list leaves and the next date's list enters, with the
 * rows' own motion: one animation instead of one per row.
 */
export function PendingList({ tasks, onReorder, moveChoices, onMoveToToday, ...rowActions }: PendingListProps) {
  const list = useRef<HTMLUListElement>(null);
  const listRef = useListFocus(list);
  const leaving = !useIsPresent();
  const ids = useMemo(() => tasks.map((task) => task.id), [tasks]);
  const byId = useMemo(() => new Map(tasks.map((task) => [task.id, task])), [tasks]);
  const reorder = (newIds: string[]) => onReorder(newIds.flatMap((id) => byId.get(id) ?? []));

  const [announcement, setAnnouncement] = useState("");
  const announce = ({ kind, id, position, count }: ReorderNews) =>
    setAnnouncement(reorderAnnouncement(kind, byId.get(id)?.name ?? "", position, count));

  const pointer = usePointerReorder(list, ids, reorder);
  const keyboard = useKeyboardReorder(list, ids, reorder, announce);

  const onPointerDown = (event: PointerEvent<HTMLUListElement>) => {
    if (event.button !== 0 || !(event.target instanceof Element)) return;
    const handle = event.target.closest<HTMLElement>("[data-slot=drag-handle]");
    const row = handle?.closest<HTMLElement>("[data-slot=task-row]");
    if (handle && row?.dataset.taskId) pointer.start(row.dataset.taskId, handle, event);
  };

  return (
    <>
      <DateTaskList
        label="Pending tasks"
        slot="pending-list"
        leaving={leaving}
        listRef={listRef}
        // Scroll anchoring would shift the page under a row being dragged.
        className="[overflow-anchor:none]"
        onPointerDown={onPointerDown}
        {...keyboard.handlers}
      >
        {tasks.map((task) => (
          <TaskRow
            key={task.id}
            task={task}
            allowReorder
            tabIndex={task.id === keyboard.tabStop ? 0 : -1}
            lifted={task.id === keyboard.liftedId || task.id === pointer.draggedId}
            moveChoice={moveChoices.get(task.id)}
            onMoveToToday={onMoveToToday}
            {...rowActions}
          />
        ))}
      </DateTaskList>
      <ReorderSlides list={list} ids={ids} dragged={pointer.draggedRef} />
      {/* A list leaving (another date's comes in) drops its copy, so the id stays unique. */}
      {!leaving && (
        <p id={REORDER_HELP_ID} hidden>
          {REORDER_HELP}
        </p>
      )}
      <p data-slot="reorder-status" aria-live="polite" className="sr-only">
        {announcement}
      </p>
    </>
  );
}
