import { Component, type RefObject } from "react";
import { rowElements } from "./rowElements";

interface ReorderSlidesProps {
  list: RefObject<HTMLElement | null>;
  /** The list's order; a new order makes the moved rows slide. */
  ids: readonly string[];
  /** A row the pointer is dragging: it follows the pointer instead. */
  dragged: RefObject<string | null>;
}

const SLIDE = { duration: 250, easing: "cubic-bezier(0.2, 0, 0, 1)" };

/**
 * Slides rows from where they were drawn to their new places whenever the
 * order changes (first, last, invert, play). A class because only
 * getSnapshotBeforeUpdate reads the page before React changes it.
 */
export class ReorderSlides extends Component<ReorderSlidesProps> {
  private readonly running = new Set<Animation>();

  getSnapshotBeforeUpdate(previous: ReorderSlidesProps): Map<string, number> | null {
    if (previous.ids === this.props.ids) return null;
    return tops(this.props.list.current);
  }

  componentDidUpdate(_previous: ReorderSlidesProps, _state: unknown, before: Map<string, number> | null): void {
    if (!before || matchMedia("(prefers-reduced-motion: reduce)").matches) return;
    // Measure the new places without the slides still under way.
    for (const animation of this.running) animation.cancel();
    this.running.clear();
    // All reads first, then all writes, so the page is laid out once.
    const moves: Array<[HTMLElement, number]> = [];
    for (const [id, row] of rowElements(this.props.list.current)) {
      const from = before.get(id);
      if (from === undefined || id === this.props.dragged.current) continue;
      const shift = from - row.getBoundingClientRect().top;
      if (Math.abs(shift) >= 0.5) moves.push([row, shift]);
    }
    for (const [row, shift] of moves) {
      const animation = row.animate([{ translate: `0 ${shift}px` }, { translate: "0 0" }], SLIDE);
      this.running.add(animation);
      animation.onfinish = () => this.running.delete(animation);
    }
  }

  componentWillUnmount(): void {
    for (const animation of this.running) animation.cancel();
  }

  render() {
    return null;
  }
}

function tops(list: HTMLElement | null): Map<string, number> {
  const result = new Map<string, number>();
  for (const [id, row] of rowElements(list)) result.set(id, row.getBoundingClientRect().top);
  return result;
}
