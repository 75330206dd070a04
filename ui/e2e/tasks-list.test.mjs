import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { servedPage } from "./harness.mjs";
import {
  clearWrites,
  NOW,
  openTasks,
  rowNames,
  storedTasks,
  task,
  TODAY,
  writes,
  YESTERDAY,
} from "./tasks-fixture.mjs";

const suite = servedPage();

const calendarButton = (page) => page.getByRole("button", { name: "Choose date from calendar" });
const quickChoice = (page, label) =>
  page.locator("[data-slot=date-navigator] button", { hasText: new RegExp(`^${label}$`) });
const field = (page) => page.getByRole("textbox", { name: "Task name" });
const panel = (page) => page.getByRole("dialog", { name: "Calendar" });
const title = (page) => page.locator("[data-slot=calendar-title]").textContent();

async function navigatorState(page) {
  return {
    today: await quickChoice(page, "Today").getAttribute("data-highlighted"),
    yesterday: await quickChoice(page, "Yesterday").getAttribute("data-highlighted"),
    label: (await calendarButton(page).textContent()).trim(),
    variant: await calendarButton(page).getAttribute("data-variant"),
    placeholder: await field(page).getAttribute("placeholder"),
  };
}

async function pageMonths(page, direction, count) {
  const button = page.getByRole("button", { name: direction === "back" ? "Previous month" : "Next month" });
  for (let i = 0; i < count; i += 1) await button.click();
}

/** Blank cells, day count and week rows as drawn. */
async function drawnGrid(page) {
  return page.locator("[data-slot=calendar-grid]").evaluate((grid) => {
    const days = [...grid.querySelectorAll("button[data-day]")];
    const tops = new Set(days.map((day) => Math.round(day.getBoundingClientRect().top)));
    const lefts = days.map((day) => Math.round(day.getBoundingClientRect().left));
    return {
      blanks: grid.querySelectorAll("[data-slot=calendar-blank]").length,
      days: days.length,
      rows: tops.size,
      firstDayColumn: [...new Set(lefts)].sort((a, b) => a - b).indexOf(lefts[0]),
      firstKey: days[0].dataset.day,
    };
  });
}

describe("date navigation", () => {
  test("a fresh start shows today with the quick choice highlighted and the sample tasks", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server);
    assert.deepEqual(await navigatorState(page), {
      today: "true",
      yesterday: null,
      label: "Calendar",
      variant: "outline",
      placeholder: "Add a task for Today...",
    });
    const tabs = page.getByRole("tablist", { name: "Task status" }).getByRole("tab");
    assert.deepEqual(await tabs.allTextContents(), ["Pending (1)", "Completed (2)"]);
    assert.equal(await page.getByRole("tab", { name: "Pending (1)" }).getAttribute("aria-selected"), "true");
    assert.deepEqual(await rowNames(page), ["Code review & bug fixes"]);
    assert.equal(await calendarButton(page).getAttribute("aria-expanded"), "false");
    await context.close();
  });

  test("choosing 5 Jan 2025 in the calendar", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server);
    await calendarButton(page).click();
    assert.equal(await calendarButton(page).getAttribute("aria-expanded"), "true");
    // The panel opens without taking the focus.
    assert.equal(
      await page.evaluate(() => document.activeElement.getAttribute("aria-label")),
      "Choose date from calendar",
    );
    assert.equal(await title(page), "February 2026");
    await pageMonths(page, "back", 2);
    assert.equal(await title(page), "December 2025");
    await pageMonths(page, "back", 11);
    assert.equal(await title(page), "January 2025");
    await page.locator('[data-day="2025-01-05"]').click();

    assert.equal(await panel(page).count(), 0);
    assert.deepEqual(await navigatorState(page), {
      today: null,
      yesterday: null,
      label: "5 Jan 2025",
      variant: "secondary",
      placeholder: "Add a task for 5 Jan 2025...",
    });
    assert.equal(await page.getByRole("heading", { level: 2 }).textContent(), "No pending tasks for 5 Jan 2025");
    assert.ok(await page.getByText("Type a task name above to add one for this date.").isVisible());

    // Reopening shows the selected date's month with its day selected; today keeps its own look.
    await calendarButton(page).click();
    assert.equal(await title(page), "January 2025");
    assert.equal(await page.locator('[data-day="2025-01-05"]').getAttribute("data-look"), "selected");
    await pageMonths(page, "forward", 13);
    assert.equal(await page.locator(`[data-day="${TODAY}"]`).getAttribute("data-look"), "today");
    assert.equal(await page.locator(`[data-day="${TODAY}"]`).getAttribute("aria-current"), "date");

    // Today goes back to today's month and closes the panel.
    await quickChoice(page, "Today").click();
    assert.equal(await panel(page).count(), 0);
    assert.equal((await navigatorState(page)).today, "true");
    await context.close();
  });

  test("choosing yesterday's day in the calendar highlights Yesterday", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server);
    await calendarButton(page).click();
    await page.locator(`[data-day="${YESTERDAY}"]`).click();
    assert.deepEqual(await navigatorState(page), {
      today: null,
      yesterday: "true",
      label: "Calendar",
      variant: "outline",
      placeholder: "Add a task for Yesterday...",
    });
    assert.deepEqual(await rowNames(page, "pending-list"), []);
    assert.equal(await page.getByRole("tab", { name: "Completed (1)" }).count(), 1);
    await context.close();
  });

  test("the grid shows only the month's days after one blank cell per weekday before the first", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server);
    await calendarButton(page).click();
    // February 2026 begins on a Sunday: no blanks, exactly four rows.
    assert.deepEqual(await drawnGrid(page), {
      blanks: 0,
      days: 28,
      rows: 4,
      firstDayColumn: 0,
      firstKey: "2026-02-01",
    });
    await pageMonths(page, "back", 11);
    assert.equal(await title(page), "March 2025");
    // March 2025 begins on a Saturday: six blanks, six rows.
    assert.deepEqual(await drawnGrid(page), {
      blanks: 6,
      days: 31,
      rows: 6,
      firstDayColumn: 6,
      firstKey: "2025-03-01",
    });
    assert.deepEqual(await page.locator("[data-slot=calendar-panel] [aria-hidden] span").allTextContents(), [
      "Su",
      "Mo",
      "Tu",
      "We",
      "Th",
      "Fr",
      "Sa",
    ]);
    await context.close();
  });

  test("paging, closing and reopening shows the selected date's month again", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server);
    await calendarButton(page).click();
    await pageMonths(page, "forward", 3);
    assert.equal(await title(page), "May 2026");
    await calendarButton(page).click();
    assert.equal(await panel(page).count(), 0);
    await calendarButton(page).click();
    assert.equal(await title(page), "February 2026");
    await context.close();
  });

  test("a press outside or Escape closes the calendar; presses inside do not", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server);
    await calendarButton(page).click();
    await page.getByRole("button", { name: "Next month" }).click();
    await page.locator("[data-slot=calendar-panel]").click({ position: { x: 5, y: 120 } });
    assert.equal(await panel(page).count(), 1);
    await page.mouse.click(400, 560);
    assert.equal(await panel(page).count(), 0);

    await calendarButton(page).click();
    await field(page).click();
    assert.equal(await panel(page).count(), 0, "pressing the field closes it");

    await calendarButton(page).click();
    const row = await page.locator("[data-slot=date-navigator]").boundingBox();
    await page.mouse.click(row.x + row.width / 2, row.y + row.height / 2);
    assert.equal(await panel(page).count(), 0, "the blank middle of the date row is outside too");

    await calendarButton(page).click();
    // Not modal: Tab walks from the button into the panel's buttons.
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "Previous month");
    await page.keyboard.press("Escape");
    assert.equal(await panel(page).count(), 0);
    assert.equal(
      await page.evaluate(() => document.activeElement.getAttribute("aria-label")),
      "Choose date from calendar",
    );
    await context.close();
  });
});

describe("adding tasks", () => {
  const amber500 = /^oklch\(0\.769 0\.188 70\.08\)$/;

  test("a duplicate name is refused with a warning that typing removes", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: [task("a", "Write report")] });
    await clearWrites(page);
    await field(page).fill("write report");
    await page.getByRole("button", { name: "Add" }).click();

    const warning = page.getByRole("alert");
    assert.equal(await warning.textContent(), "A task with this name already exists for this date.");
    assert.equal(await field(page).inputValue(), "write report");
    assert.equal(await field(page).getAttribute("aria-invalid"), "true");
    // The colour eases in; wait for it to settle.
    await page.waitForFunction(
      (pattern) =>
        new RegExp(pattern).test(getComputedStyle(document.querySelector("[aria-label='Task name']")).borderTopColor),
      amber500.source,
    );
    assert.deepEqual(await writes(page), []);

    await field(page).press("s");
    assert.equal(await warning.count(), 0);
    assert.equal(await field(page).getAttribute("aria-invalid"), "false");
    await context.close();
  });

  test("a name is trimmed, the field emptied and the warning removed; blanks are never added", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: [task("a", "Write report")] });
    const add = page.getByRole("button", { name: "Add" });
    assert.equal(await add.isDisabled(), true);
    await field(page).fill("   ");
    assert.equal(await add.isDisabled(), true);
    await clearWrites(page);
    await field(page).press("Enter");
    assert.deepEqual(await writes(page), []);

    await field(page).fill("Write report");
    await field(page).press("Enter");
    assert.equal(await page.getByRole("alert").count(), 1);
    await field(page).fill("  Plan week  ");
    await add.click();
    assert.equal(await page.getByRole("alert").count(), 0);
    assert.equal(await field(page).inputValue(), "");
    assert.deepEqual(await rowNames(page), ["Write report", "Plan week"]);
    assert.deepEqual(
      (await storedTasks(page)).map((stored) => [stored.name, stored.date]),
      [
        ["Write report", TODAY],
        ["Plan week", TODAY],
      ],
    );
    assert.equal(await page.getByRole("tab", { name: "Pending (2)" }).count(), 1);
    await context.close();
  });

  test("choosing another date removes the warning and keeps the typed text", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: [task("a", "Write report")] });
    await field(page).fill("Write report");
    await field(page).press("Enter");
    assert.equal(await page.getByRole("alert").count(), 1);
    await quickChoice(page, "Yesterday").click();
    assert.equal(await page.getByRole("alert").count(), 0);
    assert.equal(await field(page).inputValue(), "Write report");
    // On yesterday the name is free.
    await field(page).press("Enter");
    assert.deepEqual(await rowNames(page), ["Write report"]);
    assert.equal((await storedTasks(page)).at(-1).date, YESTERDAY);
    await context.close();
  });
});

describe("lists", () => {
  test("checking off the only pending task shows the empty state and moves the counts", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server);
    await page.getByRole("checkbox", { name: "Mark Code review & bug fixes as completed" }).click();
    assert.equal(await page.locator("[data-slot=pending-list]").count(), 0);
    assert.equal(await page.getByRole("heading", { level: 2 }).textContent(), "No pending tasks for Today");
    assert.ok(await page.getByText("Type a task name above to add one for this date.").isVisible());
    assert.deepEqual(await page.getByRole("tablist", { name: "Task status" }).getByRole("tab").allTextContents(), [
      "Pending (0)",
      "Completed (3)",
    ]);
    await context.close();
  });

  test("completed rows have no timer and no handle, and their checkbox sends them back", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server);
    await page.getByRole("tab", { name: "Completed (2)" }).click();
    const list = page.getByRole("list", { name: "Completed tasks" });
    assert.deepEqual(await rowNames(page, "completed-list"), [
      "Design system & UI components",
      "Build Analytics dashboard",
    ]);
    assert.equal(await list.getByRole("button", { name: /timer|Drag to reorder/ }).count(), 0);
    const checkbox = list.getByRole("checkbox", { name: "Mark Build Analytics dashboard as pending" });
    assert.equal(await checkbox.getAttribute("aria-checked"), "true");
    assert.equal(await list.locator("[data-slot=task-name].line-through").count(), 2);
    await checkbox.click();
    await page.getByRole("tab", { name: "Pending (2)" }).click();
    // Back in its stored place, ahead of the task stored after it.
    assert.deepEqual(await rowNames(page), ["Build Analytics dashboard", "Code review & bug fixes"]);
    await context.close();
  });

  test("the completed tab stays chosen across a date change and shows its empty state", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server);
    await page.getByRole("tab", { name: "Completed (2)" }).click();
    await calendarButton(page).click();
    await page.locator('[data-day="2026-02-20"]').click();
    assert.equal(await page.getByRole("tab", { name: "Completed (0)" }).getAttribute("aria-selected"), "true");
    assert.equal(await page.getByRole("heading", { level: 2 }).textContent(), "No completed tasks for 20 Feb 2026");
    assert.ok(await page.getByText("Check off a pending task to move it here.").isVisible());
    await context.close();
  });
});

describe("a timer running on another date", () => {
  const retro = () =>
    task("retro", "Retro notes", { date: "2026-02-07", isRunning: true, startedAt: NOW.getTime() - 724_000 });
  const line = (page) => page.locator("[data-slot=running-elsewhere]");
  const lineText = (page) =>
    line(page).evaluate((p) =>
      [...p.children]
        .map((child) => child.textContent.trim())
        .filter(Boolean)
        .join(" "),
    );

  test("shows above today's list with its ticking time, and leads to its date", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, {
      tasks: [task("a", "Write report"), retro()],
      clock: "installed",
    });
    // 12 min 4 s when the page opened; the clock flows a little while it loads and between the reads.
    const seconds = async () => {
      const text = await lineText(page);
      assert.match(text, /^Running on 7 Feb: Retro notes · 00:12:\d\d$/);
      return Number(text.slice(-2));
    };
    const before = await seconds();
    assert.ok(before >= 4 && before <= 9, `opened at ${before}`);
    await page.clock.runFor(2000);
    assert.ok([2, 3].includes((await seconds()) - before), "the time ticks with the clock");

    await line(page).getByRole("button", { name: "Running on 7 Feb" }).click();
    await field(page).and(page.getByPlaceholder("Add a task for 7 Feb 2026...")).waitFor();
    assert.equal(await line(page).count(), 0, "the date's own row shows it there");
    await page.waitForFunction(
      () => /** @type {HTMLElement | null} */ (document.activeElement)?.dataset.taskId === "retro",
    );

    await quickChoice(page, "Today").click();
    await line(page).waitFor();
    // Starting a timer today stops the other one, and the line goes with it.
    await page.getByRole("button", { name: /^Play .*Write report$/ }).click();
    await line(page).waitFor({ state: "detached" });
    await context.close();
  });

  test("is not shown for a timer running today, nor in another date's view", async () => {
    const here = task("b", "Today's", { isRunning: true, startedAt: NOW.getTime() - 1000 });
    const today = await openTasks(suite.browser, suite.server, { tasks: [here] });
    assert.equal(await line(today.page).count(), 0);
    await today.context.close();

    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: [retro()] });
    await quickChoice(page, "Yesterday").click();
    await field(page).and(page.getByPlaceholder("Add a task for Yesterday...")).waitFor();
    assert.equal(await line(page).count(), 0);
    await context.close();
  });
});
