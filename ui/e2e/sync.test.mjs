import { test } from "node:test";
import assert from "node:assert/strict";
import { commands, newContext, servedPage } from "./harness.mjs";
import { NOW, task } from "./tasks-fixture.mjs";

const suite = servedPage();

// The two windows: two pages in one suite.browser context share local storage and
// hear each other's writes, as the app's two web views do.
async function openWindows(tasks) {
  const context = await newContext(suite.browser);
  await context.addInitScript((seed) => {
    if (!localStorage.getItem("vorla-tasks")) localStorage.setItem("vorla-tasks", JSON.stringify(seed));
  }, tasks);
  const main = await context.newPage();
  const popup = await context.newPage();
  for (const page of [main, popup]) await page.clock.install({ time: NOW });
  await main.goto(suite.server.url);
  await popup.goto(suite.server.url + "?mode=popup");
  await main.waitForSelector("[data-slot=task-list-view]");
  await popup.waitForSelector("[data-slot=popup-card]");
  return { context, main, popup };
}

const titles = async (page) =>
  (await commands(page)).filter((c) => c.command === "update_menu_bar_title").map((c) => c.args.title);

test("a change in one window shows in the other", async () => {
  const { context, main, popup } = await openWindows([task("a", "Alpha")]);
  await popup.getByPlaceholder("Add a task for Today...").fill("Added in the popup");
  await popup.getByPlaceholder("Add a task for Today...").press("Enter");
  await main.getByText("Added in the popup").waitFor();

  await main.getByRole("button", { name: "Play timer for Alpha" }).click();
  await popup.getByRole("button", { name: "Pause Alpha" }).waitFor();
  await context.close();
});

test("the tray title: empty at start, the running task once with its clock for the shell, empty after stopping", async () => {
  const { context, main } = await openWindows([task("a", "Write report", { totalFocusTime: 720 })]);
  assert.deepEqual(await titles(main), [""]);
  // From here the page's time moves only when the test says so.
  await main.clock.pauseAt(NOW.getTime() + 60_000);
  await main.getByRole("button", { name: "Play timer for Write report" }).click();
  await main.clock.runFor(2000);
  await main.getByRole("button", { name: "Pause timer for Write report" }).click();
  assert.deepEqual(await titles(main), ["", "\u25CF Write report \u00B7 00:12:00", ""]);
  const running = (await commands(main)).find((c) => c.command === "update_menu_bar_title" && c.args.title !== "");
  assert.equal(running.args.clockPrefix, "\u25CF Write report \u00B7 ");
  assert.equal(running.args.clockSecondsBefore, 720);
  assert.equal(running.args.clockStartedAt, NOW.getTime() + 60_000);
  await context.close();
});
