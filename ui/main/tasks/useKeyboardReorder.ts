import { useLayoutEffect, useRef, useState, type FocusEvent, type KeyboardEvent, type RefObject } from "react";
import { keyIntent, moveItem, restoredOrder } from "./reorderModel";
import { rowElements } from "./rowElements";

/** The row an event happened on, when it happened on a row itself (not inside it). */
function rowOf(event: { target: EventTarget; currentTarget: HTMLElement }): string | null {
  const { target, currentTarget } = event;
  if (!(target instanceof HTMLElement) || target.parentElement !== currentTarget) return null;
  return target.dataset.taskId ?? null;
}

/**
 * The list's keyboard: one row in the tab order (the last focused, else the
 * first); Up, Down, Home and End move the focus, or a held row; Space picks
 * up and drops; Escape puts the order at pick-up back; leaving the row drops it.
 */
export function useKeyboardReorder(
  list: RefObject<HTMLElement | null>,
  ids: readonly string[],
  onReorder: (ids: string[]) => void,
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
      case "focus":
        rowElements(list.current)
          .get(order[intent.index] ?? "")
          ?.focus();
        break;
      case "move":
        onReorder(moveItem(order, index, intent.index));
        break;
      case "pickUp":
        held.current = { id, atPickUp: order };
        setHeldId(id);
        break;
      case "drop":
        drop();
        break;
      case "restore":
        onReorder(restoredOrder(held.current?.atPickUp ?? order, order));
        drop();
        break;
    }
  };

  const onFocus = (event: FocusEvent<HTMLElement>) => {
    const id = rowOf(event);
    if (id !== null) setFocusedId(id);
  };

  const onBlur = (event: FocusEvent<HTMLElement>) => {
    // React keeps a moved row focused and does not report the moves; a blur
    // that arrives is the focus really leaving.
    if (held.current && rowOf(event) === held.current.id) drop();
  };

  const tabStop = focusedId !== null && ids.includes(focusedId) ? focusedId : ids[0];
  const liftedId = heldId !== null && ids.includes(heldId) ? heldId : null;
  return { tabStop, liftedId, handlers: { onKeyDown, onFocus, onBlur } };
}
