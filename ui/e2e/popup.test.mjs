import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { commands, newContext, seedStorage, servedPage } from "./harness.mjs";
import { NOW, task, TODAY, YESTERDAY } from "./tasks-fixture.mjs";

const suite = servedPage();

const seven = Array.from({ length: 7 }, (_, i) => task(`t${i + 1}`, `Task ${i + 1}`));
const others = [
  task("done", "Done today", { completed: true }),
  task("old", "Yesterday running", { date: YESTERDAY, isRunning: true, startedAt: NOW.getTime() - 5000 }),
];

async function openPopup(tasks, viewport = { width: 320, height: 400 }) {
  const context = await newContext(suite.browser, { viewport });
  await seedStorage(context, "vorla-tasks", JSON.stringify(tasks));
  const page = await context.newPage();
  await page.clock.setFixedTime(NOW);
  await page.goto(suite.server.url + "?mode=popup");
  await page.waitForSelector("[data-slot=popup-card]");
  return { context, page };
}

const listedNames = (page) =>
  page.$$eval("[data-slot=compact-task-row]", (rows) => rows.map((row) => row.dataset.taskId));
const badge = (page) => page.locator("[data-slot=popup-count]").textContent();
const moreLine = (page) => page.locator("[data-slot=popup-more-line]");

describe("popup view", () => {
  test("lists the first five of today's pending tasks; checking one off brings the sixth", async () => {
    const { context, page } = await openPopup([...others, ...seven]);
    assert.deepEqual(await listedNames(page), ["t1", "t2", "t3", "t4", "t5"]);
    assert.equal(await badge(page), "7", "the count tells all of today's pending tasks");
    assert.equal(await moreLine(page).textContent(), "2 more today — Open Vorla");
    await page.getByRole("checkbox", { name: "Mark Task 2 as completed" }).click();
    await page.waitForFunction(() => document.querySelector('[data-task-id="t6"]'));
    assert.deepEqual(await listedNames(page), ["t1", "t3", "t4", "t5", "t6"]);
    assert.equal(await badge(page), "6");
    assert.equal(await moreLine(page).textContent(), "1 more today — Open Vorla");
    await page.getByRole("checkbox", { name: "Mark Task 3 as completed" }).click();
    await moreLine(page).waitFor({ state: "detached" });
    await context.close();
  });

  test("with nothing pending today: the empty state and a count of 0", async () => {
    const { context, page } = await openPopup(others);
    assert.equal(await badge(page), "0");
    assert.equal(await page.locator("[data-slot=popup-empty]").textContent(), "No pending tasks for today");
    await context.close();
  });

  test("adding goes to today", async () => {
    const { context, page } = await openPopup([]);
    const field = page.getByPlaceholder("Add a task for Today...");
    await field.fill("  From the tray ");
    await field.press("Enter");
    await page.waitForFunction(() => document.querySelectorAll("[data-slot=compact-task-row]").length === 1);
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("vorla-tasks")));
    assert.deepEqual(
      stored.map((t) => [t.name, t.date]),
      [["From the tray", TODAY]],
    );
    assert.equal(await page.locator("[data-slot=popup-added]").textContent(), "", "a listed task needs no note");
    await context.close();
  });

  test("a task added beyond the five rows is confirmed politely, until its row shows", async () => {
    const { context, page } = await openPopup(seven.slice(0, 5));
    const field = page.getByPlaceholder("Add a task for Today...");
    await field.fill(" Pay invoice ");
    await field.press("Enter");
    const note = page.locator("[data-slot=popup-added]");
    await note.getByText("Added \u201CPay invoice\u201D", { exact: true }).waitFor();
    assert.equal(await note.getAttribute("role"), "status");
    assert.equal(await moreLine(page).textContent(), "1 more today — Open Vorla");
    assert.equal(await badge(page), "6");
    assert.deepEqual(await listedNames(page), ["t1", "t2", "t3", "t4", "t5"]);
    assert.equal(await field.inputValue(), "");

    // A refusal says its own reason under the field and takes the note away.
    await field.fill("pay invoice");
    await field.press("Enter");
    await page.getByText("A task with this name already exists for this date.").waitFor();
    assert.equal(await note.textContent(), "");

    await field.fill("Call bank");
    await field.press("Enter");
    await note.getByText("Added \u201CCall bank\u201D").waitFor();
    // Once it fits among the five, the row itself shows it.
    await page.getByRole("checkbox", { name: "Mark Task 1 as completed" }).click();
    await page.getByRole("checkbox", { name: "Mark Task 2 as completed" }).click();
    await page.waitForFunction(() => document.querySelectorAll("[data-slot=compact-task-row]").length === 5);
    await page.waitForFunction(() => document.querySelector("[data-slot=popup-added]").textContent === "");
    await context.close();
  });

  test("Open Vorla opens the main window on Today's tasks, from wherever it was", async () => {
    const { context, page } = await openPopup([...seven, task("y", "Yesterday's", { date: YESTERDAY })]);
    const main = await context.newPage();
    await main.clock.setFixedTime(NOW);
    await main.goto(suite.server.url);
    await main.locator("[data-slot=date-navigator] button", { hasText: /^Yesterday$/ }).click();
    await main.getByPlaceholder("Add a task for Yesterday...").waitFor();
    await main.getByRole("tab", { name: "Analytics" }).click();

    await moreLine(page).getByRole("button", { name: "Open Vorla" }).click();
    await main.getByPlaceholder("Add a task for Today...").waitFor();
    assert.equal(await main.getByRole("tab", { name: "Tasks" }).getAttribute("aria-selected"), "true");
    const sent = (await commands(page)).filter((c) => c.command !== "update_menu_bar_title");
    assert.deepEqual(sent, [{ command: "open_main_window", args: {} }]);
    await context.close();
  });

  test("the three buttons send their commands, without arguments", async () => {
    const { context, page } = await openPopup([]);
    await page.getByRole("button", { name: "Close popup" }).click();
    await page.getByRole("button", { name: "Open Full App" }).click();
    await page.getByRole("button", { name: "Quit Vorla" }).click();
    const sent = (await commands(page)).filter((c) => c.command !== "update_menu_bar_title");
    assert.deepEqual(sent, [
      { command: "close_popup_window", args: {} },
      { command: "open_main_window", args: {} },
      { command: "quit_app", args: {} },
    ]);
    await context.close();
  });

  test("the page itself is transparent; only the card is painted", async () => {
    const { context, page } = await openPopup([]);
    const backgrounds = await page.evaluate(() =>
      [document.documentElement, document.body].map((e) => getComputedStyle(e).backgroundColor),
    );
    assert.deepEqual(backgrounds, ["rgba(0, 0, 0, 0)", "rgba(0, 0, 0, 0)"]);
    const box = await page.locator("[data-slot=popup-card]").boundingBox();
    assert.deepEqual([box.width, box.height], [320, 400]);
    await context.close();
  });

  test("after a sleep across midnight, showing the popup moves it to the new today", async () => {
    const tomorrow = "2026-02-11";
    const { context, page } = await openPopup([task("t1", "Today's"), task("n1", "Tomorrow's", { date: tomorrow })]);
    assert.deepEqual(await listedNames(page), ["t1"]);
    // The wall clock moves on without any timer firing, as after a suspend.
    await page.clock.setSystemTime(new Date(2026, 1, 11, 8, 0));
    await page.evaluate(() => window.dispatchEvent(new Event("focus")));
    await page.waitForFunction(() => document.querySelector('[data-task-id="n1"]'));
    assert.deepEqual(await listedNames(page), ["n1"]);
    const field = page.getByPlaceholder("Add a task for Today...");
    await field.fill("Morning task");
    await field.press("Enter");
    await page.waitForFunction(() => document.querySelectorAll("[data-slot=compact-task-row]").length === 2);
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("vorla-tasks")));
    assert.equal(stored.find((t) => t.name === "Morning task").date, tomorrow);
    await context.close();
  });
});
