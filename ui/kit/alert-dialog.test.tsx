// @vitest-environment jsdom
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import {
  AlertDialog,
  AlertDialogAction,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogTitle,
} from "./alert-dialog";

afterEach(cleanup);

// The view owns the open state, as the delete and clear-all confirmations do.
function Confirm({ onOpenChange, onConfirm }: { onOpenChange: (open: boolean) => void; onConfirm: () => void }) {
  const [open, setOpen] = useState(true);
  return (
    <AlertDialog
      open={open}
      onOpenChange={(next) => {
        onOpenChange(next);
        setOpen(next);
      }}
    >
      <AlertDialogContent>
        <AlertDialogHeader>
          <AlertDialogTitle>Delete task?</AlertDialogTitle>
          <AlertDialogDescription>Are you sure?</AlertDialogDescription>
        </AlertDialogHeader>
        <AlertDialogFooter>
          <AlertDialogCancel>Cancel</AlertDialogCancel>
          <AlertDialogAction onClick={onConfirm}>Yes, Delete</AlertDialogAction>
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>
  );
}

async function renderOpen() {
  const onOpenChange = vi.fn();
  const onConfirm = vi.fn();
  render(<Confirm onOpenChange={onOpenChange} onConfirm={onConfirm} />);
  await act(async () => {});
  return { onOpenChange, onConfirm, dialog: screen.getByRole("alertdialog", { name: "Delete task?" }) };
}

function press(target: Element) {
  fireEvent.pointerDown(target, { pointerType: "mouse", button: 0 });
  fireEvent.mouseDown(target, { button: 0 });
  fireEvent.pointerUp(target, { pointerType: "mouse", button: 0 });
  fireEvent.mouseUp(target, { button: 0 });
  fireEvent.click(target, { button: 0 });
}

describe("AlertDialog", () => {
  it("stays open when the backdrop is pressed", async () => {
    const { onOpenChange } = await renderOpen();
    const backdrop = document.querySelector("[data-slot=alert-dialog-backdrop]");
    expect(backdrop).not.toBeNull();
    await act(async () => press(backdrop!));
    expect(onOpenChange).not.toHaveBeenCalled();
    expect(screen.getByRole("alertdialog")).toBeTruthy();
  });

  it("closes on Escape and reports it to the view", async () => {
    const { onOpenChange, dialog } = await renderOpen();
    await act(async () => {
      fireEvent.keyDown(dialog, { key: "Escape" });
    });
    expect(onOpenChange).toHaveBeenCalledWith(false);
  });

  it("cancel closes; the action only calls the view's handler", async () => {
    const { onOpenChange, onConfirm } = await renderOpen();
    await act(async () => press(screen.getByRole("button", { name: "Yes, Delete" })));
    expect(onConfirm).toHaveBeenCalledOnce();
    expect(onOpenChange).not.toHaveBeenCalled();
    await act(async () => press(screen.getByRole("button", { name: "Cancel" })));
    expect(onOpenChange).toHaveBeenCalledWith(false);
  });

  it("marks its parts with their slots", async () => {
    const { dialog } = await renderOpen();
    expect(dialog.getAttribute("data-slot")).toBe("alert-dialog-content");
    for (const slot of ["header", "footer", "title", "description", "cancel", "action"]) {
      expect(dialog.querySelector(`[data-slot=alert-dialog-${slot}]`), slot).not.toBeNull();
    }
  });
});
