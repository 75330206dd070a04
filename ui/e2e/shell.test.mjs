import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { newContext, servedPage } from "./harness.mjs";

const suite = servedPage();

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
      const context = await newContext(suite.browser);
      const page = await context.newPage();
      await page.goto(suite.server.url + query);
      await page.waitForSelector("[data-view]");
      assert.equal(await page.getAttribute("[data-view]", "data-view"), view);
      await context.close();
    });
  }
});
