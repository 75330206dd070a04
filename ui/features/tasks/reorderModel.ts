// The rules of the reorderable pending list, free of the DOM: where a
// dragged row swaps, what a key does to a row, how fast the edges scroll.

/** A copy of `list` with the item at `from` moved to `to`. */
export function moveItem<T>(list: readonly T[], from: number, to: number): T[] {
  const next = [...list];
  const [item] = next.splice(from, 1);
  if (item !== undefined) next.splice(to, 0, item);
  return next;
}

/** A row's place in the list as laid out (no drag or slide offsets). */
export interface Slot {
  readonly top: number;
  readonly height: number;
}

/**
 * The index the dragged row at `index` swaps with, or -1. It swaps when its
 * leading edge, moving in `direction` (sign of the last movement), passes
 * the middle of the neighbour on that side. `offset` is how far the row is
 * drawn from its slot.
 */
export function swapTarget(slots: readonly Slot[], index: number, offset: number, direction: number): number {
  const row = slots[index];
  if (!row || direction === 0) return -1;
  const neighbour = slots[index + Math.sign(direction)];
  if (!neighbour) return -1;
  const middle = neighbour.top + neighbour.height / 2;
  if (direction > 0) return row.top + row.height + offset > middle ? index + 1 : -1;
  return row.top + offset < middle ? index - 1 : -1;
}

export interface KeyPress {
  readonly key: string;
  readonly altKey: boolean;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly repeat: boolean;
}

/**
 * What a key pressed on a focused row does. `ignore`: not ours, the key
 * keeps its default; `swallow`: ours but nothing to do (its default, such
 * as scrolling, is suppressed); `focus` / `move` to an index; `pickUp`,
 * `drop`, or `restore` (the order at pick-up, then drop).
 */
export type KeyIntent =
  | { kind: "ignore" }
  | { kind: "swallow" }
  | { kind: "focus"; index: number }
  | { kind: "move"; index: number }
  | { kind: "pickUp" }
  | { kind: "drop" }
  | { kind: "restore" };

export function keyIntent(press: KeyPress, index: number, count: number, held: boolean): KeyIntent {
  if (press.altKey || press.ctrlKey || press.metaKey) return { kind: "ignore" };
  switch (press.key) {
    case " ":
      // A held Space repeats; only a fresh press picks up or drops.
      if (press.repeat) return { kind: "swallow" };
      return { kind: held ? "drop" : "pickUp" };
    case "Escape":
      return held ? { kind: "restore" } : { kind: "ignore" };
    case "ArrowUp":
    case "ArrowDown":
    case "Home":
    case "End": {
      const target = { ArrowUp: index - 1, ArrowDown: index + 1, Home: 0, End: count - 1 }[press.key];
      if (target < 0 || target >= count || target === index) return { kind: "swallow" };
      return { kind: held ? "move" : "focus", index: target };
    }
    default:
      return { kind: "ignore" };
  }
}

/** Within this distance of the scrolling area's top or bottom edge, a drag scrolls it. */
export const AUTO_SCROLL_EDGE = 50;
const MAX_SPEED = 1.2; // px per ms, reached at the edge itself

/**
 * Pixels to scroll for a pointer at `pointerY` in an area from `top` to
 * `bottom` over `elapsedMs`: negative towards the top, positive towards the
 * bottom, growing quadratically the nearer the pointer is to the edge.
 */
export function autoScrollStep(pointerY: number, top: number, bottom: number, elapsedMs: number): number {
  const fromTop = pointerY - top;
  const fromBottom = bottom - pointerY;
  const closeness = (distance: number) => Math.min(1, 1 - Math.max(0, distance) / AUTO_SCROLL_EDGE) ** 2;
  if (fromTop < AUTO_SCROLL_EDGE && fromTop <= fromBottom) return -MAX_SPEED * closeness(fromTop) * elapsedMs;
  if (fromBottom < AUTO_SCROLL_EDGE) return MAX_SPEED * closeness(fromBottom) * elapsedMs;
  return 0;
}

/**
 * The order at pick-up, for Escape: rows still listed go back to their old
 * places; rows that joined meanwhile keep theirs after them.
 */
export function restoredOrder(atPickUp: readonly string[], current: readonly string[]): string[] {
  const present = new Set(current);
  const known = new Set(atPickUp);
  return [...atPickUp.filter((id) => present.has(id)), ...current.filter((id) => !known.has(id))];
}

/** What a screen reader hears after a keyboard pick-up, move, drop or cancel. */
export function reorderAnnouncement(
  kind: "pickUp" | "move" | "drop" | "cancel",
  name: string,
  position: number,
  count: number,
): string {
  const place = `position ${position} of ${count}`;
  switch (kind) {
    case "pickUp":
      return `Picked up ${name}, ${place}`;
    case "move":
      return `Moved to ${place}`;
    case "drop":
      return `Dropped ${name}, ${place}`;
    case "cancel":
      return `Cancelled, ${name} back at ${place}`;
  }
}

/** The element holding REORDER_HELP: one per window, the pending list's. */
export const REORDER_HELP_ID = "pending-reorder-help";

/** How to move a row from the keyboard; the rows and their drag handles are described by it. */
export const REORDER_HELP =
  "Press Space to pick the task up, the Up and Down arrows (or Home and End) to move it, " +
  "Space to drop it, or Escape to put it back.";
