import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { servedPage } from "./harness.mjs";
import { openTasks, task } from "./tasks-fixture.mjs";

const suite = servedPage();

const many = Array.from({ length: 30 }, (_, i) => task(`t${i}`, `Task ${i + 1}`));
const header = (page) => page.locator("[data-slot=main-header]");
const activeLabel = (page) => page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? "(body)");

describe("main window layout", () => {
  test("the header stays in view at the end of a long list and of Analytics", async () => {
    const viewport = { width: 800, height: 400 };
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: many, viewport });
    for (const section of ["Tasks", "Analytics"]) {
      await page.getByRole("tab", { name: section }).click();
      // Analytics is read on first use: wait until it is drawn.
      await page.waitForFunction(() => document.documentElement.scrollHeight > innerHeight + 100);
      await page.mouse.move(400, 300);
      await page.mouse.wheel(0, 20_000);
      await page.waitForTimeout(200);
      assert.ok((await page.evaluate(() => window.scrollY)) > 100, `${section} scrolls`);
      assert.equal((await header(page).boundingBox()).y, 0, section);
      // Nothing scrolled under it shows through, and the tabs still take a click.
      assert.equal(await page.evaluate(() => document.elementFromPoint(400, 20)?.closest("header") !== null), true);
    }
    await context.close();
  });

  test("while the undo note shows, the last row can be scrolled clear of it", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: many });
    await page.getByRole("button", { name: "Delete Task 1", exact: true }).click();
    await page.getByRole("button", { name: "Yes, Delete" }).click();
    const note = page.locator("[data-slot=toast]");
    await note.waitFor();
    // The closing dialog holds the page's scroll until it has gone.
    await page.getByRole("alertdialog").waitFor({ state: "detached" });
    await page.mouse.move(400, 300);
    await page.mouse.wheel(0, 20_000);
    await page.waitForTimeout(300);
    const last = await page.locator("[data-slot=task-row]").last().boundingBox();
    assert.ok(last.y + last.height <= (await note.boundingBox()).y, "the last row ends above the note");
    await context.close();
  });
});

describe("undo note focus", () => {
  test("F6 shows the focus ring on Undo; a click on Undo gives the focus back to where the change was", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: many.slice(0, 3) });
    await page.getByRole("button", { name: "Clear all data" }).click();
    await page.getByRole("button", { name: "Yes, Clear All" }).click();
    const undo = page.getByRole("button", { name: "Undo" });
    await undo.waitFor();

    await page.keyboard.press("F6");
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), "Undo");
    await page.waitForTimeout(200);
    assert.notEqual(await undo.evaluate((button) => getComputedStyle(button).boxShadow), "none");

    await undo.click();
    await page.getByText("Task 1", { exact: true }).waitFor();
    await page.waitForTimeout(100);
    assert.equal(await activeLabel(page), "Clear all data");
    await context.close();
  });
});
