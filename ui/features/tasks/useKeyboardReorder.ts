import { useLayoutEffect, useRef, useState, type FocusEvent, type KeyboardEvent, type RefObject } from "react";
import { keyIntent, moveItem, restoredOrder } from "./reorderModel";
import { rowElements } from "./rowElements";

/**
 * The row an event happened on, when it happened on a row itself or on its
 * drag handle (not elsewhere inside it).
 */
function rowOf(event: { target: EventTarget; currentTarget: HTMLElement }): string | null {
  const { target, currentTarget } = event;
  if (!(target instanceof HTMLElement)) return null;
  const row = target.matches("[data-slot=drag-handle]") ? target.closest<HTMLElement>("[data-task-id]") : target;
  if (!row || row.parentElement !== currentTarget) return null;
  return row.dataset.taskId ?? null;
}

/** What a keyboard move did, for the screen reader's announcement; positions count from 1. */
export interface ReorderNews {
  kind: "pickUp" | "move" | "drop" | "cancel";
  id: string;
  position: number;
  count: number;
}

/**
 * The list's keyboard: one row in the tab order (the last focused, else the
 * first); Up, Down, Home and End move the focus, or a held row; Space picks
 * up and drops; Escape puts the order at pick-up back; leaving the row drops
 * it. A row's drag handle takes the same keys for its row.
 */
export function useKeyboardReorder(
  list: RefObject<HTMLElement | null>,
  ids: readonly string[],
  onReorder: (ids: string[]) => void,
  onNews: (news: ReorderNews) => void,
) {
  const [focusedId, setFocusedId] = useState<string | null>(null);
  const [heldId, setHeldId] = useState<string | null>(null);
  // Read by key handlers, which may run before React has drawn the last change.
  const held = useRef<{ id: string; atPickUp: readonly string[] } | null>(null);
  const latest = useRef(ids);
  useLayoutEffect(() => {
    latest.current = ids;
  });

  const drop = () => {
    held.current = null;
    setHeldId(null);
  };
  const tell = (kind: ReorderNews["kind"], id: string, order: readonly string[]) =>
    onNews({ kind, id, position: order.indexOf(id) + 1, count: order.length });

  const onKeyDown = (event: KeyboardEvent<HTMLElement>) => {
    const id = rowOf(event);
    // Keys handled inside a row (a rename field's Enter and Escape) are not ours.
    if (id === null || event.defaultPrevented) return;
    const order = latest.current;
    const index = order.indexOf(id);
    const holding = held.current?.id === id;
    const intent = keyIntent(event, index, order.length, holding);
    if (intent.kind === "ignore") return;
    event.preventDefault();
    switch (intent.kind) {
      case "focus": {
        const row = rowElements(list.current).get(order[intent.index] ?? "");
        // From a handle to the next row's handle; from a row to the next row.
        const onHandle = event.target instanceof HTMLElement && event.target.dataset.slot === "drag-handle";
        (onHandle ? (row?.querySelector<HTMLElement>("[data-slot=drag-handle]") ?? row) : row)?.focus();
        break;
      }
      case "move": {
        const moved = moveItem(order, index, intent.index);
        onReorder(moved);
        tell("move", id, moved);
        break;
      }
      case "pickUp":
        held.current = { id, atPickUp: order };
        setHeldId(id);
        tell("pickUp", id, order);
        break;
      case "drop":
        drop();
        tell("drop", id, order);
        break;
      case "restore": {
        const restored = restoredOrder(held.current?.atPickUp ?? order, order);
        onReorder(restored);
        drop();
        tell("cancel", id, restored);
        break;
      }
    }
  };

  const onFocus = (event: FocusEvent<HTMLElement>) => {
    const id = rowOf(event);
    if (id !== null) setFocusedId(id);
  };

  const onBlur = (event: FocusEvent<HTMLElement>) => {
    // React keeps a moved row focused and does not report the moves; a blur
    // that arrives is the focus really leaving.
    const id = held.current?.id;
    if (id === undefined || rowOf(event) !== id) return;
    drop();
    tell("drop", id, latest.current);
  };

  const tabStop = focusedId !== null && ids.includes(focusedId) ? focusedId : ids[0];
  const liftedId = heldId !== null && ids.includes(heldId) ? heldId : null;
  return { tabStop, liftedId, handlers: { onKeyDown, onFocus, onBlur } };
}
