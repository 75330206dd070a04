import { test } from "node:test";
import assert from "node:assert/strict";
import { commands, newContext, servedPage } from "./harness.mjs";
import { task } from "./tasks-fixture.mjs";

const suite = servedPage();

// The command line's export page: the shell loads it in a web view no one sees
// and calls window.vorlaExport. It must leave storage exactly as it found it.
async function openExportPage(stored) {
  const context = await newContext(suite.browser);
  await context.addInitScript((text) => {
    if (text !== null) localStorage.setItem("vorla-tasks", text);
    window.__writes = [];
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      window.__writes.push(key);
      return setItem.call(this, key, value);
    };
  }, stored);
  const page = await context.newPage();
  await page.goto(suite.server.url + "?mode=export");
  await page.waitForFunction(() => typeof window.vorlaExport === "function");
  return { context, page };
}

test("the export page shows nothing, writes nothing and answers the export", async () => {
  const stored = JSON.stringify([task("a", "Alpha"), task("b", "=Beta", { date: "2026-02-01" })]);
  const { context, page } = await openExportPage(stored);
  const json = await page.evaluate(() => window.vorlaExport({ from: "2026-02-05", to: null, format: "json" }));
  assert.deepEqual(
    JSON.parse(json.text).tasks.map((t) => t.name),
    ["Alpha"],
  );
  const csv = await page.evaluate(() => window.vorlaExport({ from: null, to: null, format: "csv" }));
  assert.match(csv.text, /^date,task,started,ended,seconds,completed,estimate_seconds\r\n/);
  const bad = await page.evaluate(
    () => window.vorlaExport({ from: "2026-02-10", to: "2026-01-01", format: "csv" }).error ?? "",
  );
  assert.match(bad, /after it ends/);
  await page.waitForTimeout(700);
  assert.equal(await page.locator("#root").innerHTML(), "");
  assert.deepEqual(await page.evaluate(() => window.__writes), []);
  assert.equal(await page.evaluate(() => localStorage.getItem("vorla-tasks")), stored);
  assert.deepEqual(await commands(page), []);
  await context.close();
});

test("the export page refuses a stored list it cannot read", async () => {
  const { context, page } = await openExportPage('[{"id":"a"}]');
  const result = await page.evaluate(() => window.vorlaExport({ from: null, to: null, format: "json" }));
  assert.match(result.error, /could not be read/);
  await context.close();
});

test("the main view answers the export too; the popup has no hook", async () => {
  const context = await newContext(suite.browser);
  const main = await context.newPage();
  await main.goto(suite.server.url);
  await main.waitForSelector("[data-view=main]");
  const result = await main.evaluate(() => window.vorlaExport({ from: null, to: null, format: "json" }));
  assert.equal(JSON.parse(result.text).app, "Vorla");
  const popup = await context.newPage();
  await popup.goto(suite.server.url + "?mode=popup");
  await popup.waitForSelector("[data-view=popup]");
  assert.equal(await popup.evaluate(() => typeof window.vorlaExport), "undefined");
  await context.close();
});
