// What the windows show about saving: a copy on disk that cannot be written,
// and rows of stored tasks that shared an id.
import { test } from "node:test";
import assert from "node:assert/strict";
import { newContext, servedPage } from "./harness.mjs";
import { NOW, openTasks, rowNames, storedTasks, task } from "./tasks-fixture.mjs";

const suite = servedPage();

test("rows of tasks stored with one id each act on their own task", async (t) => {
  const { context, page } = await openTasks(suite.browser, suite.server, {
    tasks: [task("same", "First"), task("same", "Second"), task("other", "Third")],
  });
  t.after(() => context.close());
  assert.deepEqual(await rowNames(page), ["First", "Second", "Third"]);
  const ids = (await storedTasks(page)).map((stored) => stored.id);
  assert.equal(new Set(ids).size, 3);

  await page.getByRole("button", { name: "Play timer for Second" }).click();
  await page.getByRole("button", { name: "Pause timer for Second" }).waitFor();
  assert.equal(await page.getByRole("button", { name: "Play timer for First" }).count(), 1);

  await page.getByRole("button", { name: "Delete Second" }).click();
  await page.getByRole("button", { name: "Yes, Delete" }).click();
  await page.getByText("Second", { exact: true }).waitFor({ state: "detached" });
  assert.deepEqual(await rowNames(page), ["First", "Third"]);
  assert.deepEqual(
    (await storedTasks(page)).map((stored) => stored.name),
    ["First", "Third"],
  );
});

test("a copy that cannot be written shows the warning in both windows at once, until the disk takes it", async (t) => {
  const context = await newContext(suite.browser);
  t.after(() => context.close());
  await context.addInitScript(() => {
    window.__journal.failWrites = true;
  });
  const main = await context.newPage();
  const popup = await context.newPage();
  for (const page of [main, popup]) await page.clock.setFixedTime(NOW);
  await main.goto(suite.server.url);
  await popup.goto(suite.server.url + "?mode=popup");
  const warning = (page) => page.getByRole("alert").filter({ hasText: "Changes are not being saved" });
  await warning(main).waitFor();
  await warning(popup).waitFor();

  // The space comes back: the stores try again by themselves.
  for (const page of [main, popup]) await page.evaluate(() => (window.__journal.failWrites = false));
  await warning(main).waitFor({ state: "detached" });
  await warning(popup).waitFor({ state: "detached" });
  const copy = JSON.parse(await main.evaluate(() => window.__journal.copies.tasks));
  assert.deepEqual(copy.tasks, JSON.parse(await main.evaluate(() => localStorage.getItem("vorla-tasks"))));
});
