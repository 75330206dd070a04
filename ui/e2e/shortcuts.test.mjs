import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { commands, servedPage } from "./harness.mjs";
import { openTasks } from "./tasks-fixture.mjs";

const suite = servedPage();

const sent = async (page, name) => (await commands(page)).filter((c) => c.command === name).map((c) => c.args);

async function openMenu(page) {
  await page.getByRole("button", { name: "More options" }).click();
  const item = page.getByRole("menuitemcheckbox", { name: "Global shortcuts" });
  await item.waitFor();
  return item;
}

const note = async (page, item) => page.locator(`[id="${await item.getAttribute("aria-describedby")}"]`).textContent();

describe("global shortcuts in the header menu", () => {
  test("off until turned on, and remembered across a restart", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server);
    await page.waitForFunction(() => window.__commands.some((c) => c.command === "set_global_shortcuts"));
    assert.deepEqual(await sent(page, "set_global_shortcuts"), [{ on: false }]);
    const item = await openMenu(page);
    assert.equal(await item.getAttribute("aria-checked"), "false");
    assert.equal(await note(page, item), "Super+Alt+T starts or stops the timer; Super+Alt+V shows today's tasks");

    await item.click();
    assert.equal(await item.getAttribute("aria-checked"), "true");
    assert.deepEqual((await sent(page, "set_global_shortcuts")).at(-1), { on: true });

    await page.reload();
    await page.waitForSelector("[data-slot=task-list-view]");
    await page.waitForFunction(() => window.__commands.some((c) => c.command === "set_global_shortcuts"));
    assert.deepEqual(await sent(page, "set_global_shortcuts"), [{ on: true }]);
    assert.equal(await (await openMenu(page)).getAttribute("aria-checked"), "true");
    await context.close();
  });

  test("where the desktop offers none, the switch is off and the menu points to the commands", async () => {
    const cases = [
      {
        support: { available: false, keys: null },
        text: "Your desktop offers no global shortcuts; bind “vorla toggle” and “vorla today” to keys in its keyboard settings",
      },
      {
        support: { available: true, keys: null },
        text: "Your desktop asks which keys to use; change them in its keyboard settings",
      },
    ];
    for (const { support, text } of cases) {
      const { context, page } = await openTasks(suite.browser, suite.server);
      await context.addInitScript((answer) => (window.__shortcutSupport = answer), support);
      await page.evaluate(() => localStorage.setItem("vorla-global-shortcuts", "true"));
      await page.reload();
      await page.waitForSelector("[data-slot=task-list-view]");
      const item = await openMenu(page);
      assert.equal(await note(page, item), text);
      assert.equal(await item.getAttribute("aria-disabled"), support.available ? null : "true");
      assert.equal(await item.getAttribute("aria-checked"), String(support.available));
      await context.close();
    }
  });
});
