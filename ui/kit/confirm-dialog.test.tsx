// @vitest-environment jsdom
import { afterEach, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { ConfirmDialog } from "./confirm-dialog";

afterEach(cleanup);

it("confirming calls only onConfirm; Cancel and Escape call onCancel; the card carries its slot and the owner's attributes", async () => {
  const onConfirm = vi.fn();
  const onCancel = vi.fn();
  render(
    <ConfirmDialog
      open
      data-dialog="clear-all"
      title="Clear all data?"
      description="Everything goes."
      confirmLabel="Yes, Clear All"
      onConfirm={onConfirm}
      onCancel={onCancel}
    />,
  );
  await act(async () => {});
  const dialog = screen.getByRole("alertdialog", { name: "Clear all data?" });
  expect([dialog.dataset.slot, dialog.dataset.dialog]).toEqual(["confirm-dialog", "clear-all"]);
  expect(screen.getByRole("button", { name: "Yes, Clear All" }).dataset.slot).toBe("alert-dialog-action");

  await act(async () => fireEvent.click(screen.getByRole("button", { name: "Yes, Clear All" })));
  expect([onConfirm.mock.calls.length, onCancel.mock.calls.length]).toEqual([1, 0]);
  await act(async () => fireEvent.keyDown(dialog, { key: "Escape" }));
  expect(onCancel).toHaveBeenCalledOnce();
  await act(async () => fireEvent.click(screen.getByRole("button", { name: "Cancel" })));
  expect(onCancel).toHaveBeenCalledTimes(2);
});
