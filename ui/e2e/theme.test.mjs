import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { newContext, seedStorage, servedPage } from "./harness.mjs";

const suite = servedPage();

const isDark = (page) => page.evaluate(() => document.documentElement.classList.contains("dark"));
const stored = (page) => page.evaluate(() => localStorage.getItem("vorla-theme"));
const pressed = (page) =>
  page.$$eval('[role="group"][aria-label="Theme"] button[aria-pressed="true"]', (b) => b.map((x) => x.dataset.tooltip));

async function openWith(theme, colorScheme, url = suite.server.url) {
  const context = await newContext(suite.browser, { colorScheme });
  if (theme !== null) {
    await seedStorage(context, "vorla-theme", theme);
  }
  const page = await context.newPage();
  await page.goto(url);
  return { context, page };
}

describe("theme", () => {
  test("the first frame is dark under a dark system before the page script runs", async () => {
    const context = await newContext(suite.browser, { colorScheme: "dark" });
    const page = await context.newPage();
    // Without its script the page is only the document and the early theme step.
    await page.route("**/assets/index.js", (route) => route.abort());
    await page.goto(suite.server.url);
    assert.equal(await isDark(page), true);
    assert.equal(await page.locator("#root").innerHTML(), "");
    await context.close();
  });

  test("system choice follows a live system switch; a stored dark ignores it", async () => {
    const system = await openWith(null, "light");
    await system.page.waitForSelector('[aria-label="Theme"]');
    assert.equal(await isDark(system.page), false);
    await system.page.emulateMedia({ colorScheme: "dark" });
    await system.page.waitForFunction(() => document.documentElement.classList.contains("dark"));
    assert.deepEqual(await pressed(system.page), ["System theme"]);
    await system.context.close();

    const dark = await openWith("dark", "light");
    await dark.page.waitForSelector('[aria-label="Theme"]');
    assert.equal(await isDark(dark.page), true);
    await dark.page.emulateMedia({ colorScheme: "dark" });
    await dark.page.emulateMedia({ colorScheme: "light" });
    await dark.page.waitForTimeout(100);
    assert.equal(await isDark(dark.page), true);
    await dark.context.close();
  });

  test("an unknown stored word reads as system and stays stored until a choice", async () => {
    const { context, page } = await openWith("blue", "dark");
    await page.waitForSelector('[aria-label="Theme"]');
    assert.deepEqual(await pressed(page), ["System theme"]);
    assert.equal(await isDark(page), true);
    assert.equal(await stored(page), "blue");
    await page.getByRole("button", { name: "System theme" }).click();
    assert.equal(await stored(page), "system");
    await context.close();
  });

  test("pressing writes every time, also the pressed option", async () => {
    const { context, page } = await openWith(null, "light");
    await page.waitForSelector('[aria-label="Theme"]');
    const writes = await page.evaluate(() => {
      window.__writes = [];
      const original = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key === "vorla-theme") window.__writes.push(value);
        return original.call(this, key, value);
      };
      return window.__writes.length;
    });
    assert.equal(writes, 0);
    await page.getByRole("button", { name: "Dark theme" }).click();
    await page.getByRole("button", { name: "Dark theme" }).click();
    assert.deepEqual(await page.evaluate(() => window.__writes), ["dark", "dark"]);
    assert.deepEqual(await pressed(page), ["Dark theme"]);
    assert.equal(await isDark(page), true);
    await context.close();
  });

  test("a choice in the main window reaches the popup at once, and on focus", async () => {
    const context = await newContext(suite.browser, { colorScheme: "light" });
    const main = await context.newPage();
    const popup = await context.newPage();
    await main.goto(suite.server.url);
    await popup.goto(suite.server.url + "?mode=popup");
    await main.getByRole("button", { name: "Dark theme" }).click();
    await popup.waitForFunction(() => document.documentElement.classList.contains("dark"));

    // A change the popup heard nothing of (its own write raises no notice there)
    // is caught up when its window gains focus.
    await popup.evaluate(() => localStorage.setItem("vorla-theme", "light"));
    assert.equal(await isDark(popup), true);
    await popup.evaluate(() => window.dispatchEvent(new Event("focus")));
    await popup.waitForFunction(() => !document.documentElement.classList.contains("dark"));
    await context.close();
  });
});

describe("layout", () => {
  for (const [width, expected] of [
    [1200, 768],
    [600, 600],
  ]) {
    test(`content column at ${width} px is ${expected} px wide and centred`, async () => {
      const context = await newContext(suite.browser, { viewport: { width, height: 700 } });
      const page = await context.newPage();
      await page.goto(suite.server.url);
      const box = await page.locator('[data-slot="main-content"]').boundingBox();
      assert.equal(box.width, expected);
      assert.equal(box.x, (width - expected) / 2);
      const padding = await page
        .locator('[data-slot="main-content"]')
        .evaluate((el) => getComputedStyle(el).paddingLeft);
      assert.equal(padding, "24px");
      await context.close();
    });
  }

  test("the header holds the title, the named section tabs and the theme group", async () => {
    const context = await newContext(suite.browser);
    const page = await context.newPage();
    await page.goto(suite.server.url);
    assert.equal(await page.getByRole("heading", { level: 1 }).textContent(), "Vorla");
    const tabs = page.getByRole("tablist", { name: "Main sections" });
    assert.deepEqual(await tabs.getByRole("tab").allTextContents(), ["Tasks", "Analytics"]);
    assert.equal(await page.getByRole("tab", { name: "Tasks" }).getAttribute("aria-selected"), "true");
    assert.equal(await page.title(), "Vorla");
    await context.close();
  });

  test("switching to Analytics and back starts the Tasks panel afresh on the same date", async () => {
    const context = await newContext(suite.browser);
    const page = await context.newPage();
    await page.goto(suite.server.url);
    await page.getByRole("button", { name: "Yesterday" }).click();
    await page.getByRole("textbox", { name: "Task name" }).fill("Not sent");
    await page.getByRole("tab", { name: /^Completed/ }).click();
    await page.getByRole("tab", { name: "Analytics" }).click();
    assert.equal(await page.locator("[data-slot=task-list-view]").count(), 0, "only the active panel exists");
    await page.getByRole("tab", { name: "Tasks" }).click();
    assert.equal(await page.getByRole("tab", { name: /^Pending/ }).getAttribute("aria-selected"), "true");
    assert.equal(await page.getByRole("textbox", { name: "Task name" }).inputValue(), "");
    assert.equal(await page.getByPlaceholder("Add a task for Yesterday...").count(), 1);
    await context.close();
  });
});
