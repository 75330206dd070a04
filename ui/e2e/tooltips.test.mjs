import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { servedPage } from "./harness.mjs";
import { openTasks, task } from "./tasks-fixture.mjs";

const suite = servedPage();

const LONG = "Write the quarterly planning report for the design team, with every appendix and the budget tables";
const tooltip = (page) => page.locator("[data-slot=tooltip]");
const shownText = async (page) => ((await tooltip(page).count()) ? tooltip(page).textContent() : null);
/** Longer than the hover delay. */
const rest = (page) => page.waitForTimeout(700);

async function open(tasks = [task("a", "Write report"), task("b", "Plan week"), task("c", "Call bank")]) {
  return openTasks(suite.browser, suite.server, { tasks });
}

/** Keyboard focus on `locator`: Tab from the control before it in the tab order. */
async function tabTo(page, locator) {
  await page.evaluate(() => /** @type {HTMLElement | null} */ (document.activeElement)?.blur());
  for (let i = 0; i < 40 && !(await locator.evaluate((element) => element === document.activeElement)); i++) {
    await page.keyboard.press("Tab");
  }
}

describe("tooltips", () => {
  test("show on a resting pointer and on keyboard focus, inside the window", async () => {
    const { context, page } = await open();
    await page.getByRole("button", { name: "Rename Write report" }).hover();
    assert.equal(await shownText(page), null, "not before the pointer has rested");
    await rest(page);
    assert.equal(await shownText(page), "Rename task");

    await tabTo(page, page.getByRole("button", { name: "Clear all data" }));
    await rest(page);
    assert.equal(await shownText(page), "Clear all data");
    const box = await tooltip(page).boundingBox();
    assert.ok(box.x >= 0 && box.x + box.width <= 800 && box.y + box.height <= 600, JSON.stringify(box));
    await context.close();
  });

  test("the drag handle shows the reorder keys on keyboard focus, its short hint on hover", async () => {
    const { context, page } = await open();
    const handle = page.getByRole("button", { name: "Drag to reorder Plan week" });
    await handle.hover();
    await rest(page);
    assert.equal(await shownText(page), "Drag to reorder");
    await page.mouse.move(0, 599);
    await tabTo(page, handle);
    await rest(page);
    assert.match(await shownText(page), /^Press Space to pick the task up/);
    await context.close();
  });

  test("goes when its trigger's name changes and does not come back for the same rest", async () => {
    const { context, page } = await open();
    const play = page.getByRole("button", { name: "Play timer for Plan week" });
    await play.hover();
    await rest(page);
    assert.equal(await shownText(page), "Play timer");
    // Enter, not a click: a press alone already hides a hint.
    await play.press("Enter");
    await page.getByRole("button", { name: "Pause timer for Plan week" }).waitFor();
    await rest(page);
    assert.equal(await shownText(page), null);
    await context.close();
  });

  test("goes when its trigger moves away: the next row's control never wears the checked row's hint", async () => {
    const { context, page } = await open();
    const other = await context.newPage();
    await other.goto(page.url());
    await page.getByRole("checkbox", { name: "Mark Write report as completed" }).hover();
    await rest(page);
    assert.equal(await shownText(page), "Mark Write report as completed");
    // Checked off in the other window: the row leaves this list and the next one slides up.
    await other.getByRole("checkbox", { name: "Mark Write report as completed" }).click();
    await page.getByRole("checkbox", { name: "Mark Write report as completed" }).waitFor({ state: "detached" });
    await page.waitForFunction(
      (text) => document.querySelector("[data-slot=tooltip]")?.textContent !== text,
      "Mark Write report as completed",
      { timeout: 2000 },
    );
    await context.close();
  });

  test("goes when a dialog opens, and no hint of the page shows over a dialog", async () => {
    const { context, page } = await open();
    const clearAll = page.getByRole("button", { name: "Clear all data" });
    await tabTo(page, clearAll);
    await rest(page);
    assert.equal(await shownText(page), "Clear all data");
    await page.keyboard.press("Enter");
    await page.getByRole("alertdialog").waitFor();
    // The watcher looks once per frame: the hint goes within a frame or two of the dialog, not with it.
    await tooltip(page).waitFor({ state: "detached", timeout: 2000 });

    // The page behind the dialog is hidden from the accessibility tree: found by its label instead.
    await page.locator("[aria-label='Rename Write report']").dispatchEvent("pointerover", { pointerType: "mouse" });
    await rest(page);
    assert.equal(await shownText(page), null);
    await context.close();
  });

  test("a task name shows whole only when the row cuts it, on hover and on the row's keyboard focus", async () => {
    const { context, page } = await open([task("a", LONG), task("b", "Plan week")]);
    const name = (text) => page.locator("[data-slot=task-name]", { hasText: text });
    await name("Plan week").hover();
    await rest(page);
    assert.equal(await shownText(page), null);
    await name(LONG).hover();
    await rest(page);
    assert.equal(await shownText(page), LONG);

    await page.mouse.move(0, 599);
    await tabTo(page, page.locator("[data-slot=task-row]", { has: name(LONG) }));
    await rest(page);
    assert.equal(await shownText(page), LONG);
    await context.close();
  });
});
