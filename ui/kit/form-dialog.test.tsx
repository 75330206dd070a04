// @vitest-environment jsdom
import { useState } from "react";
import { afterEach, expect, it, vi } from "vitest";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { FormDialog } from "./form-dialog";

afterEach(cleanup);

function Owner({
  onSave,
  onClosed,
  saveDisabled,
}: {
  onSave: () => void;
  onClosed: () => void;
  saveDisabled?: boolean;
}) {
  const [open, setOpen] = useState(true);
  return (
    <FormDialog
      open={open}
      name="goal"
      title="Daily goal"
      description="Hours to aim for."
      onSave={(event) => {
        event.preventDefault();
        onSave();
      }}
      onClose={() => setOpen(false)}
      onClosed={onClosed}
      saveDisabled={saveDisabled}
    >
      <input aria-label="Hours" />
    </FormDialog>
  );
}

it("Enter in a field saves; Cancel closes without saving and tells the owner once closed", async () => {
  const onSave = vi.fn();
  const onClosed = vi.fn();
  render(<Owner onSave={onSave} onClosed={onClosed} />);
  await act(async () => {});
  const dialog = screen.getByRole("dialog", { name: "Daily goal" });
  expect(dialog.dataset.dialog).toBe("goal");
  await act(async () => fireEvent.submit(screen.getByRole("textbox", { name: "Hours" })));
  expect(onSave).toHaveBeenCalledOnce();

  await act(async () => fireEvent.click(screen.getByRole("button", { name: "Cancel" })));
  await vi.waitFor(() => expect(onClosed).toHaveBeenCalledOnce());
  expect(screen.queryByRole("dialog")).toBeNull();
  expect(onSave).toHaveBeenCalledOnce();
});

it("a disabled Save does not submit", async () => {
  const onSave = vi.fn();
  render(<Owner onSave={onSave} onClosed={vi.fn()} saveDisabled />);
  await act(async () => {});
  const save = screen.getByRole("button", { name: "Save" });
  expect(save).toHaveProperty("disabled", true);
  await act(async () => fireEvent.click(save));
  expect(onSave).not.toHaveBeenCalled();
});
