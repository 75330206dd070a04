import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { launchBrowser, newContext, startServer } from "./harness.mjs";

let server;
let browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
});

describe("page mode", () => {
  const cases = [
    ["", "main"],
    ["?mode=popup", "popup"],
    ["?x=1&mode=popup&y=2", "popup"],
    ["?mode=Popup", "main"],
    ["?mode=popup2", "main"],
  ];
  for (const [query, view] of cases) {
    test(`'${query}' renders the ${view} view`, async () => {
      const context = await newContext(browser);
      const page = await context.newPage();
      await page.goto(server.url + query);
      await page.waitForSelector("[data-view]");
      assert.equal(await page.getAttribute("[data-view]", "data-view"), view);
      await context.close();
    });
  }
});
