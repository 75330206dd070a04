// @vitest-environment jsdom
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { Toast } from "./toast";

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function show(id: number, onDismiss = vi.fn(), onAction = vi.fn()) {
  const view = render(
    <>
      <button type="button">Elsewhere</button>
      <Toast toast={{ id, message: `Deleted ${id}` }} actionLabel="Undo" onAction={onAction} onDismiss={onDismiss} />
    </>,
  );
  return { ...view, onDismiss, onAction };
}

it("waits while focused or pointed at, and goes after its time otherwise", () => {
  const { onDismiss } = show(1);
  const card = screen.getByText("Deleted 1").parentElement!;
  act(() => vi.advanceTimersByTime(5000));
  fireEvent.focus(screen.getByRole("button", { name: "Undo" }));
  act(() => vi.advanceTimersByTime(20_000));
  expect(onDismiss).not.toHaveBeenCalled();
  fireEvent.blur(screen.getByRole("button", { name: "Undo" }));
  fireEvent.pointerEnter(card);
  act(() => vi.advanceTimersByTime(20_000));
  expect(onDismiss).not.toHaveBeenCalled();
  fireEvent.pointerLeave(card);
  act(() => vi.advanceTimersByTime(7999));
  expect(onDismiss).not.toHaveBeenCalled();
  act(() => vi.advanceTimersByTime(1));
  expect(onDismiss).toHaveBeenCalledExactlyOnceWith(1);
});

it("F6 brings the keyboard to the action; the action hands focus back; Escape dismisses", () => {
  const { onAction, onDismiss, rerender } = show(1);
  const elsewhere = screen.getByRole("button", { name: "Elsewhere" });
  elsewhere.focus();
  fireEvent.keyDown(window, { key: "F6" });
  expect(document.activeElement).toBe(screen.getByRole("button", { name: "Undo" }));
  fireEvent.click(screen.getByRole("button", { name: "Undo" }));
  expect(onAction).toHaveBeenCalledOnce();
  expect(document.activeElement).toBe(elsewhere);

  fireEvent.keyDown(window, { key: "F6" });
  fireEvent.keyDown(screen.getByRole("button", { name: "Undo" }), { key: "Escape" });
  expect(onDismiss).toHaveBeenCalledExactlyOnceWith(1);
  rerender(<Toast toast={null} actionLabel="Undo" onAction={onAction} onDismiss={onDismiss} />);
  expect(screen.getByRole("status").textContent).toBe("");
});
