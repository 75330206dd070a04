// With the desktop's animations off (prefers-reduced-motion: reduce) rows do
// not slide, the reorder slides are skipped and the kit's transitions are instant.
import { test } from "node:test";
import assert from "node:assert/strict";
import { servedPage } from "./harness.mjs";
import { openTasks, task } from "./tasks-fixture.mjs";

const suite = servedPage();

test("reduced motion: no slides on a move or a check-off, and dialogs appear at once", async () => {
  const { context, page } = await openTasks(suite.browser, suite.server, {
    tasks: ["A", "B", "C"].map((name) => task(name)),
  });
  // Set as the desktop would, before the rows are drawn.
  await page.emulateMedia({ reducedMotion: "reduce" });
  await page.reload();
  const row = (name) => page.locator("[data-slot=task-row]", { hasText: name });

  await row("B").focus();
  await page.keyboard.press("Space");
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("Space");
  assert.equal(await page.evaluate(() => document.getAnimations().length), 0);

  // The row checked off fades out without sliding: sampled while it leaves, its
  // place changes at most once (motion sets transforms at once, then fades).
  const shifts = page.evaluate(async () => {
    const leaving = document.querySelector("[data-slot=task-row]");
    const seen = new Set();
    for (let frame = 0; frame < 20 && leaving.isConnected; frame += 1) {
      seen.add(getComputedStyle(leaving).transform);
      await new Promise(requestAnimationFrame);
    }
    return [...seen];
  });
  await page.getByRole("checkbox", { name: "Mark B as completed" }).click();
  const seen = await shifts;
  assert.ok(seen.length <= 2, `moved through ${seen.join(", ")}`);

  await page.getByRole("button", { name: "Delete A" }).click();
  const dialog = page.getByRole("alertdialog");
  await dialog.waitFor();
  const durations = await dialog.evaluate((e) => [
    getComputedStyle(e).transitionDuration,
    getComputedStyle(document.querySelector("[data-slot=alert-dialog-backdrop]")).transitionDuration,
  ]);
  assert.deepEqual(durations, ["0s", "0s"]);
  await context.close();
});
