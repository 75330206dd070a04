import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { servedPage } from "./harness.mjs";
import { clearWrites, openTasks, rowNames, storedTasks, task, writes, YESTERDAY } from "./tasks-fixture.mjs";

const suite = servedPage();

const fourTasks = ["A", "B", "C", "D"].map((name) => task(name));
const pendingOrder = (list) => list.filter((stored) => !stored.completed).map((stored) => stored.name);
const focusedRow = (page) =>
  page.evaluate(() => {
    const element = /** @type {HTMLElement | null} */ (document.activeElement);
    return element?.dataset.slot === "task-row" ? element.querySelector("[data-slot=task-name]").textContent : null;
  });

/** Moves the mouse in small steps, one per frame, as a hand would. */
async function glide(page, from, to, steps = 30) {
  for (let i = 1; i <= steps; i += 1) {
    await page.mouse.move(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await page.waitForTimeout(16);
  }
}

async function centre(locator) {
  const box = await locator.boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

describe("pointer reordering", () => {
  test("dragging the third of four rows to the top stores each swap as it happens", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: fourTasks });
    await page.evaluate(() => {
      window.__clicks = 0;
      document.addEventListener("click", () => (window.__clicks += 1));
    });
    await clearWrites(page);
    const start = await centre(page.getByRole("button", { name: "Drag to reorder C" }));
    const top = await centre(page.getByRole("button", { name: "Drag to reorder A" }));
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await glide(page, start, { x: start.x, y: top.y - 20 });
    const lifted = await page
      .locator("[data-slot=task-row]", { hasText: "C" })
      .evaluate((row) => getComputedStyle(row).boxShadow);
    await page.mouse.up();

    assert.deepEqual((await writes(page)).map(pendingOrder), [
      ["A", "C", "B", "D"],
      ["C", "A", "B", "D"],
    ]);
    assert.match(lifted, /rgba\(0, 0, 0, 0\.12\) 0px 8px 24px/);
    await page.waitForTimeout(300);
    assert.deepEqual(await rowNames(page), ["C", "A", "B", "D"]);
    assert.deepEqual(pendingOrder(await storedTasks(page)), ["C", "A", "B", "D"]);
    assert.equal(await page.evaluate(() => window.__clicks), 0, "the click that ends the drag is swallowed");
    await context.close();
  });

  test("a press elsewhere in a row never drags it", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: fourTasks });
    await clearWrites(page);
    const start = await centre(page.locator("[data-slot=task-name]", { hasText: "C" }));
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await glide(page, start, { x: start.x, y: start.y - 150 });
    await page.mouse.up();
    assert.deepEqual(await writes(page), []);
    assert.deepEqual(await rowNames(page), ["A", "B", "C", "D"]);
    await context.close();
  });

  test("dragging near the bottom edge scrolls the page", async () => {
    const tasks = Array.from({ length: 14 }, (_, index) => task(`t${index}`, `Task ${index}`));
    const { context, page } = await openTasks(suite.browser, suite.server, {
      tasks,
      viewport: { width: 800, height: 400 },
    });
    const start = await centre(page.getByRole("button", { name: "Drag to reorder Task 0" }));
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await glide(page, start, { x: start.x, y: 385 }, 20);
    for (let i = 0; i < 20; i += 1) {
      await page.mouse.move(start.x, 386 + (i % 2));
      await page.waitForTimeout(16);
    }
    const scrolled = await page.evaluate(() => window.scrollY);
    await page.mouse.up();
    assert.ok(scrolled > 0, `scrolled ${scrolled}px`);
    await context.close();
  });
});

describe("keyboard reordering", () => {
  test("the rows and handles describe the keys, and each pick-up, move, drop and cancel is announced", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: fourTasks });
    const status = page.locator("[data-slot=reorder-status]");
    assert.equal(await status.getAttribute("aria-live"), "polite");
    const rowB = page.locator("[data-slot=task-row]", { hasText: "B" });
    for (const described of [rowB, page.getByRole("button", { name: "Drag to reorder A" })]) {
      const help = await described.evaluate(
        (e) => document.getElementById(e.getAttribute("aria-describedby")).textContent,
      );
      assert.match(help, /Space to pick the task up.*Escape to put it back/);
    }

    await rowB.focus();
    const heard = [];
    for (const key of ["Space", "ArrowDown", "Space", "Space", "End", "Escape"]) {
      await page.keyboard.press(key);
      heard.push(await status.textContent());
    }
    assert.deepEqual(heard, [
      "Picked up B, position 2 of 4",
      "Moved to position 3 of 4",
      "Dropped B, position 3 of 4",
      "Picked up B, position 3 of 4",
      "Moved to position 4 of 4",
      "Cancelled, B back at position 3 of 4",
    ]);

    // The handle takes the same keys for its row, and keeps the focus as the row moves.
    await page.getByRole("button", { name: "Drag to reorder A" }).focus();
    await page.keyboard.press("Space");
    await page.keyboard.press("ArrowDown");
    assert.equal(await status.textContent(), "Moved to position 2 of 4");
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "Drag to reorder A");
    await page.keyboard.press("Space");
    assert.deepEqual(await rowNames(page), ["C", "A", "B", "D"]);
    await context.close();
  });

  test("one row is in the tab order; arrows move focus; Space holds; moves are stored; Escape restores", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: fourTasks });
    // The add form's last control that takes the focus: Add is off while the name is empty.
    await page.getByRole("button", { name: /^Repeat: / }).focus();
    await page.keyboard.press("Tab");
    assert.equal(await focusedRow(page), "A");
    assert.equal(await page.locator("[data-slot=task-row][tabindex='0']").count(), 1);
    await page.keyboard.press("End");
    assert.equal(await focusedRow(page), "D");
    await page.keyboard.press("ArrowUp");
    assert.equal(await focusedRow(page), "C");
    assert.equal(
      await page.locator("[data-slot=task-row][tabindex='0']").textContent(),
      await page.locator("[data-slot=task-row]", { hasText: "C" }).textContent(),
    );

    await clearWrites(page);
    await page.keyboard.press("Space");
    await page.waitForTimeout(300);
    const held = await page
      .locator("[data-slot=task-row]", { hasText: "C" })
      .evaluate((row) => [getComputedStyle(row).scale, getComputedStyle(row).boxShadow]);
    assert.equal(held[0], "1.01");
    assert.match(held[1], /rgba\(0, 0, 0, 0\.12\) 0px 8px 24px/);
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("Home");
    await page.keyboard.press("ArrowDown");
    assert.equal(await focusedRow(page), "C");
    assert.deepEqual((await writes(page)).map(pendingOrder), [
      ["A", "C", "B", "D"],
      ["C", "A", "B", "D"],
      ["A", "C", "B", "D"],
    ]);
    await page.keyboard.press("Escape");
    assert.deepEqual(pendingOrder((await writes(page)).at(-1)), ["A", "B", "C", "D"]);
    assert.deepEqual(await rowNames(page), ["A", "B", "C", "D"]);

    // Dropped: arrows move the focus again.
    await clearWrites(page);
    await page.keyboard.press("ArrowUp");
    assert.equal(await focusedRow(page), "B");
    assert.deepEqual(await writes(page), []);
    await context.close();
  });

  test("held Space's repeat, modified keys, Left and Right and keys from inside the row are ignored", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: fourTasks });
    await page.locator("[data-slot=task-row]", { hasText: "B" }).focus();
    await clearWrites(page);
    await page.keyboard.down(" ");
    await page.keyboard.down(" "); // auto-repeat: must not drop
    await page.keyboard.up(" ");
    for (const key of ["Alt+ArrowUp", "Control+ArrowUp", "Meta+Home", "ArrowLeft", "ArrowRight"])
      await page.keyboard.press(key);
    assert.deepEqual(await writes(page), []);
    await page.keyboard.press("ArrowUp");
    assert.deepEqual((await writes(page)).map(pendingOrder), [["B", "A", "C", "D"]]);
    await page.keyboard.press(" ");

    // Keys typed in a rename field inside a row never move the row.
    await page.getByRole("button", { name: "Rename B" }).click();
    await clearWrites(page);
    await page.keyboard.press("Home");
    await page.keyboard.type("x ");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    assert.deepEqual((await writes(page)).map(pendingOrder), [["x B", "A", "C", "D"]]);
    await context.close();
  });

  test("moving the focus away drops the held row where it is", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: fourTasks });
    await page.locator("[data-slot=task-row]", { hasText: "C" }).focus();
    await page.keyboard.press(" ");
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Shift+Tab");
    assert.equal(await focusedRow(page), "C");
    await clearWrites(page);
    await page.keyboard.press("ArrowUp");
    assert.equal(await focusedRow(page), "A");
    assert.deepEqual(await writes(page), []);
    assert.deepEqual(await rowNames(page), ["A", "C", "B", "D"]);
    await context.close();
  });
});

describe("row motion", () => {
  // Rows and lists as they were put into the page, with the opacity they started at.
  const watchInsertions = (page) =>
    page.evaluate(() => {
      window.__inserted = [];
      const names = (element) =>
        [...element.querySelectorAll("[data-slot=task-name]")].map((name) => name.textContent).join();
      new MutationObserver((records) => {
        for (const record of records) {
          for (const node of record.addedNodes) {
            if (!(node instanceof HTMLElement)) continue;
            const slots = "[data-slot=task-row], [data-slot=pending-list]";
            const shown = [
              ...(node.matches(slots) ? [node] : []),
              .../** @type {NodeListOf<HTMLElement>} */ (node.querySelectorAll(slots)),
            ];
            for (const element of shown)
              window.__inserted.push([element.dataset.slot, names(element), getComputedStyle(element).opacity]);
          }
        }
      }).observe(document.body, { childList: true, subtree: true });
    });
  const inserted = (page) => page.evaluate(() => window.__inserted);

  test("rows joining a shown list enter, leaving rows exit, and a list replacing an empty state just appears", async () => {
    const tasks = [task("a", "A"), task("y", "Y", { date: YESTERDAY })];
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks });
    assert.equal(await page.locator("[data-slot=task-row]").evaluate((row) => getComputedStyle(row).opacity), "1");
    await watchInsertions(page);

    const field = page.getByRole("textbox", { name: "Task name" });
    await field.fill("B");
    await field.press("Enter");
    await page.locator("[data-slot=task-row]", { hasText: "A" }).getByRole("checkbox").click();
    assert.equal(await page.locator("[data-slot=task-row][data-exiting]").count(), 1, "the checked-off row fades out");
    await page.locator("[data-slot=task-row][data-exiting]").waitFor({ state: "detached" });

    // Changing the date with rows on both: today's list leaves while yesterday's enters.
    await page.locator("[data-slot=date-navigator] button", { hasText: /^Yesterday$/ }).click();
    assert.equal(await page.locator("[data-slot=pending-list][data-exiting]").count(), 1);
    await page.locator("[data-slot=pending-list][data-exiting]").waitFor({ state: "detached" });
    assert.deepEqual(await rowNames(page), ["Y"]);

    // An empty date: the list replaces the empty state without entering.
    await page.getByRole("button", { name: "Choose date from calendar" }).click();
    await page.locator('[data-day="2026-02-20"]').click();
    await field.fill("Z");
    await field.press("Enter");
    assert.deepEqual(await inserted(page), [
      ["task-row", "B", "0"],
      ["pending-list", "Y", "0"],
      ["task-row", "Y", "1"],
      ["pending-list", "Z", "1"],
      ["task-row", "Z", "1"],
    ]);
    await context.close();
  });
});
