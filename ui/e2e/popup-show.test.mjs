import { test } from "node:test";
import assert from "node:assert/strict";
import { newContext, servedPage } from "./harness.mjs";
import { NOW, task } from "./tasks-fixture.mjs";

const suite = servedPage();

/** The shell hides and shows the popup's window; the page hears it as a visibility change. */
const setShown = (page, shown) =>
  page.evaluate((visible) => {
    Object.defineProperty(document, "visibilityState", { value: visible ? "visible" : "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, shown);
const focused = (page) =>
  page.evaluate(() => document.activeElement?.getAttribute("aria-label") ?? document.activeElement?.tagName);

test("showing the popup puts the focus in the add field, unless a rename was left open", async () => {
  const context = await newContext(suite.browser, { viewport: { width: 320, height: 400 } });
  await context.addInitScript(
    (seed) => localStorage.setItem("vorla-tasks", JSON.stringify(seed)),
    [task("a", "Write report")],
  );
  const page = await context.newPage();
  await page.clock.setFixedTime(NOW);
  await page.goto(suite.server.url + "?mode=popup");
  await page.waitForSelector("[data-slot=popup-card]");

  await setShown(page, false);
  await setShown(page, true);
  assert.equal(await focused(page), "Task name");

  await page.getByRole("button", { name: "Rename Write report" }).click();
  await setShown(page, false);
  await setShown(page, true);
  assert.equal(await focused(page), "New name for Write report");
  await context.close();
});
