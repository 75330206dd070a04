import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { commands, newContext, servedPage } from "./harness.mjs";
import { NOW, openTasks, storedTasks, task } from "./tasks-fixture.mjs";

const suite = servedPage();

const row = (page, name) => page.locator("[data-slot=task-row]", { has: page.getByText(name, { exact: true }) });
const lineText = (locator) => locator.locator("[data-slot=estimate-line]").textContent();
const estimateOf = async (page, id) => (await storedTasks(page)).find((stored) => stored.id === id).estimateSeconds;

describe("estimates in the main window", () => {
  test("set from the keyboard, refused when unreadable, cleared when emptied; the focus returns to the button", async () => {
    const tasks = [task("w", "Write", { totalFocusTime: 70 * 60 })];
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks });
    const button = page.getByRole("button", { name: "Set estimate for Write" });
    assert.equal(await row(page, "Write").locator("[data-slot=estimate-line]").count(), 0);

    await button.focus();
    await page.keyboard.press("Enter");
    const field = page.getByRole("textbox", { name: "Estimate for Write" });
    assert.equal(await field.evaluate((element) => element === document.activeElement), true);
    await page.keyboard.type("an hour");
    await page.keyboard.press("Enter");
    await page.getByRole("alert").getByText("Type a time like 45m, 1h30 or 1:30.").waitFor();
    assert.equal(await estimateOf(page, "w"), undefined);

    await field.fill("1h30");
    await page.keyboard.press("Enter");
    await button.waitFor();
    assert.equal(await lineText(row(page, "Write")), "1:10 / 1:30");
    assert.equal(await estimateOf(page, "w"), 5400);
    assert.equal(await button.evaluate((element) => element === document.activeElement), true);
    const bar = row(page, "Write").getByRole("progressbar", { name: "Time against estimate" });
    assert.equal(await bar.getAttribute("aria-valuetext"), "1:10 of 1:30");

    // Opened again, the field shows the estimate as it reads back; Escape keeps it.
    await page.keyboard.press("Enter");
    assert.equal(await field.inputValue(), "1h30");
    await page.keyboard.press("Escape");
    assert.equal(await estimateOf(page, "w"), 5400);

    await button.click();
    await field.fill("");
    await page.keyboard.press("Enter");
    await button.waitFor();
    assert.equal(await estimateOf(page, "w"), undefined);
    assert.equal(await row(page, "Write").locator("[data-slot=estimate-line]").count(), 0);
    await context.close();
  });

  test("a running task's line moves with its time and turns amber past the estimate", async () => {
    const startedAt = NOW.getTime();
    const tasks = [task("r", "Run", { isRunning: true, startedAt, totalFocusTime: 0, estimateSeconds: 60 })];
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks, clock: "installed" });
    const line = row(page, "Run").locator("[data-slot=estimate-line]");
    assert.equal(await line.textContent(), "0:00 / 0:01");
    assert.equal(await line.getAttribute("data-over"), null);
    await page.clock.runFor(61_000);
    await line.filter({ hasText: "0:01 / 0:01" }).waitFor();
    assert.equal(await line.getAttribute("data-over"), "true");
    await context.close();
  });

  test("Overall Analytics weighs the period's estimated tasks only", async () => {
    const tasks = [
      task("a", "A", { totalFocusTime: 3600, estimateSeconds: 1800 }),
      task("b", "B", { totalFocusTime: 600, estimateSeconds: 3600 }),
      task("c", "C", { totalFocusTime: 7200 }),
    ];
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks });
    await page.getByRole("tab", { name: "Analytics" }).click();
    await page.getByRole("tab", { name: "Overall Analytics" }).click();
    const card = page.locator("[data-slot=estimates-card]");
    assert.equal(await card.locator("[data-slot=estimates-text]").textContent(), "1:10 / 1:30");
    assert.equal(await card.locator("[data-slot=estimates-over]").textContent(), "1 over");
    await context.close();
  });
});

test("the popup's row sets an estimate and shows time against it", async () => {
  const context = await newContext(suite.browser, { viewport: { width: 320, height: 400 } });
  const tasks = [task("w", "Write", { totalFocusTime: 600 })];
  await context.addInitScript((seed) => localStorage.setItem("vorla-tasks", JSON.stringify(seed)), tasks);
  const page = await context.newPage();
  await page.clock.setFixedTime(NOW);
  await page.goto(suite.server.url + "?mode=popup");
  await page.getByRole("button", { name: "Set estimate for Write" }).click();
  await page.getByRole("textbox", { name: "Estimate for Write" }).fill("45m");
  await page.keyboard.press("Enter");
  const rowLine = page.locator("[data-slot=compact-task-row] [data-slot=estimate-line]");
  assert.equal(await rowLine.textContent(), "0:10 / 0:45");
  await context.close();
});

describe("the daily goal", () => {
  const lastTitle = async (page) =>
    (await commands(page)).filter((command) => command.command === "update_menu_bar_title").at(-1)?.args;

  test("is off at first; chosen in the header menu, it shows on Today's Summary and in the tray's title", async () => {
    const startedAt = NOW.getTime() - 10 * 60_000;
    const tasks = [task("r", "Run", { isRunning: true, startedAt, totalFocusTime: 3600 })];
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks });
    await page.getByRole("tab", { name: "Analytics" }).click();
    await page.locator("[data-slot=utilization-card]").waitFor();
    assert.equal(await page.locator("[data-slot=goal-card]").count(), 0);
    assert.equal((await lastTitle(page)).clockSuffix, undefined);

    await page.getByRole("button", { name: "More options" }).click();
    assert.equal(await page.getByRole("menuitemradio", { name: "No daily goal" }).getAttribute("aria-checked"), "true");
    await page.getByRole("menuitemradio", { name: "6 hours a day" }).click();
    await page.keyboard.press("Escape");

    const card = page.locator("[data-slot=goal-card]");
    assert.equal(await card.locator("[data-slot=goal-text]").textContent(), "1:10 / 6:00");
    assert.equal(await page.evaluate(() => localStorage.getItem("vorla-daily-goal")), '{"hours":6}');
    const title = await lastTitle(page);
    assert.equal(title.clockSuffix, "\nToday 1:10 of 6:00 goal");
    assert.ok(title.title.endsWith(title.clockSuffix));

    // Chosen in the other window: this one follows.
    await page.evaluate(() => {
      localStorage.setItem("vorla-daily-goal", "null");
      window.dispatchEvent(new StorageEvent("storage", { key: "vorla-daily-goal", newValue: "null" }));
    });
    await card.waitFor({ state: "detached" });
    assert.equal((await lastTitle(page)).clockSuffix, undefined);
    await context.close();
  });
  test("any hours typed in the goal's dialog: refused when unreadable, shown among the choices, emptied to turn off", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: [] });
    const more = page.getByRole("button", { name: "More options" });
    const field = page.getByRole("textbox", { name: "Hours a day" });
    const stored = () => page.evaluate(() => localStorage.getItem("vorla-daily-goal"));
    await more.click();
    await page.getByRole("menuitem", { name: "Other hours…" }).click();
    assert.equal(await field.evaluate((element) => element === document.activeElement), true);
    assert.equal(await field.inputValue(), "");

    await page.keyboard.type("five");
    await page.keyboard.press("Enter");
    await page.getByRole("alert").getByText("Type hours like 5, 5.5 or 5h30.").waitFor();
    assert.equal(await field.getAttribute("aria-invalid"), "true");
    await field.fill("30");
    await page.keyboard.press("Enter");
    await page.getByRole("alert").getByText("A daily goal is between 15 minutes and 24 hours.").waitFor();
    assert.equal(await stored(), null);

    await field.fill("5,5");
    await page.keyboard.press("Enter");
    await field.waitFor({ state: "detached" });
    assert.equal(await stored(), '{"hours":5.5}');
    await more.click();
    await page.getByRole("menuitemradio", { name: "5h30 a day", checked: true }).waitFor();
    await page.getByRole("menuitem", { name: "Other hours…" }).click();
    assert.equal(await field.inputValue(), "5.5");
    // Cancel keeps the goal as it was.
    await field.fill("7");
    await page.getByRole("button", { name: "Cancel" }).click();
    await field.waitFor({ state: "detached" });
    assert.equal(await stored(), '{"hours":5.5}');

    await more.click();
    await page.getByRole("menuitem", { name: "Other hours…" }).click();
    await field.fill("");
    await page.keyboard.press("Enter");
    await field.waitFor({ state: "detached" });
    assert.equal(await stored(), "null");
    await more.click();
    await page.getByRole("menuitemradio", { name: "No daily goal", checked: true }).waitFor();
    assert.equal(await page.getByRole("menuitemradio", { name: "5h30 a day" }).count(), 0);
    await context.close();
  });
});
