import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { autoScrollStep, moveItem, swapTarget } from "./reorderModel";
import { rowElements } from "./rowElements";

interface Session {
  id: string;
  row: HTMLElement;
  handle: HTMLElement;
  pointerId: number;
  /** The pointer's distance below the row's top when pressed. */
  grab: number;
  pointerY: number;
  offset: number;
  direction: number;
  /** A swap was handed to the store and its order has not come back yet. */
  waiting: boolean;
  reordered: boolean;
  scrollFrame: number | null;
  removeListeners: () => void;
}

const SETTLE = { duration: 200, easing: "cubic-bezier(0.2, 0, 0, 1)" };

/**
 * Drags a row from its handle. The row follows the pointer; each time its
 * leading edge passes a neighbour's middle the new order goes to
 * `onReorder` at once, and the next swap waits until that order is back in
 * `ids`. Near the scrolling area's edges the area scrolls.
 */
export function usePointerReorder(
  list: RefObject<HTMLElement | null>,
  ids: readonly string[],
  onReorder: (ids: string[]) => void,
) {
  const [draggedId, setDraggedId] = useState<string | null>(null);
  const draggedRef = useRef<string | null>(null);
  const session = useRef<Session | null>(null);
  const latest = useRef({ ids, onReorder });
  useLayoutEffect(() => {
    latest.current = { ids, onReorder };
  });

  /** Places the row under the pointer and swaps it when it has passed a neighbour. */
  const follow = (current: Session) => {
    const container = list.current;
    if (!container) return;
    const listTop = container.getBoundingClientRect().top;
    current.offset = current.pointerY - listTop - current.grab - current.row.offsetTop;
    current.row.style.translate = `0 ${current.offset}px`;
    if (current.waiting) return;
    const order = latest.current.ids;
    const rows = rowElements(container);
    const slots = order.map((id) => {
      const row = rows.get(id);
      return { top: row?.offsetTop ?? 0, height: row?.offsetHeight ?? 0 };
    });
    const index = order.indexOf(current.id);
    const target = index < 0 ? -1 : swapTarget(slots, index, current.offset, current.direction);
    if (target < 0) return;
    current.waiting = true;
    current.reordered = true;
    latest.current.onReorder(moveItem(order, index, target));
  };

  // The store's new order is drawn: take the next swap, from the row's new slot.
  useLayoutEffect(() => {
    const current = session.current;
    if (!current) return;
    current.waiting = false;
    follow(current);
  }, [ids]); // eslint-disable-line react-hooks/exhaustive-deps -- follow reads refs only

  const scrollLoop = (current: Session) => {
    let last = performance.now();
    const step = (now: number) => {
      const area = scrollArea(list.current);
      const { top, bottom } = visibleBounds(area);
      const distance = autoScrollStep(current.pointerY, top, bottom, now - last);
      last = now;
      if (distance === 0 || session.current !== current) {
        current.scrollFrame = null;
        return;
      }
      if (area === document.scrollingElement) window.scrollBy(0, distance);
      else area.scrollTop += distance;
      follow(current);
      current.scrollFrame = requestAnimationFrame(step);
    };
    current.scrollFrame = requestAnimationFrame(step);
  };

  const end = () => {
    const current = session.current;
    if (!current) return;
    session.current = null;
    draggedRef.current = null;
    current.removeListeners();
    if (current.scrollFrame !== null) cancelAnimationFrame(current.scrollFrame);
    if (current.handle.hasPointerCapture(current.pointerId)) current.handle.releasePointerCapture(current.pointerId);
    current.row.style.translate = "";
    if (current.offset !== 0) {
      current.row.animate([{ translate: `0 ${current.offset}px` }, { translate: "0 0" }], SETTLE);
    }
    if (current.reordered) swallowNextClick();
    setDraggedId(null);
  };

  /** A press on the handle of row `id`. */
  const start = (id: string, handle: HTMLElement, event: { pointerId: number; clientY: number }) => {
    const container = list.current;
    const row = rowElements(container).get(id);
    if (session.current || !container || !row) return;
    handle.setPointerCapture(event.pointerId);
    const onMove = (move: PointerEvent) => {
      const current = session.current;
      if (!current || move.pointerId !== current.pointerId) return;
      const moved = move.clientY - current.pointerY;
      if (moved !== 0) current.direction = Math.sign(moved);
      current.pointerY = move.clientY;
      follow(current);
      const { top, bottom } = visibleBounds(scrollArea(container));
      const towardsEdge = Math.sign(autoScrollStep(current.pointerY, top, bottom, 1)) === current.direction;
      if (current.scrollFrame === null && current.direction !== 0 && towardsEdge) scrollLoop(current);
    };
    const onUp = (up: PointerEvent) => {
      if (up.pointerId === session.current?.pointerId) end();
    };
    window.addEventListener("pointermove", onMove);
    window.addEventListener("pointerup", onUp);
    window.addEventListener("pointercancel", onUp);
    session.current = {
      id,
      row,
      handle,
      pointerId: event.pointerId,
      grab: event.clientY - container.getBoundingClientRect().top - row.offsetTop,
      pointerY: event.clientY,
      offset: 0,
      direction: 0,
      waiting: false,
      reordered: false,
      scrollFrame: null,
      removeListeners: () => {
        window.removeEventListener("pointermove", onMove);
        window.removeEventListener("pointerup", onUp);
        window.removeEventListener("pointercancel", onUp);
      },
    };
    draggedRef.current = id;
    setDraggedId(id);
  };

  // A list that goes mid-drag (the date changed) leaves no listeners behind.
  useEffect(() => end, []);

  return { start, draggedId, draggedRef };
}

/**
 * The release that ends a reordering drag is not a press of whatever lies
 * under it. Keyboard clicks (detail 0) pass.
 */
function swallowNextClick(): void {
  const swallow = (event: MouseEvent) => {
    if (event.detail === 0) return;
    event.stopPropagation();
    event.preventDefault();
  };
  window.addEventListener("click", swallow, { capture: true, once: true });
  // The click, if any, comes with the release; never keep the trap longer.
  setTimeout(() => window.removeEventListener("click", swallow, { capture: true }), 0);
}

/** The nearest ancestor that scrolls vertically, else the page. */
function scrollArea(element: HTMLElement | null): Element {
  for (let node = element?.parentElement; node; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if ((overflowY === "auto" || overflowY === "scroll") && node.scrollHeight > node.clientHeight) return node;
  }
  return document.scrollingElement ?? document.documentElement;
}

function visibleBounds(area: Element): { top: number; bottom: number } {
  if (area === document.scrollingElement) return { top: 0, bottom: window.innerHeight };
  const rect = area.getBoundingClientRect();
  return { top: Math.max(0, rect.top), bottom: Math.min(window.innerHeight, rect.bottom) };
}
