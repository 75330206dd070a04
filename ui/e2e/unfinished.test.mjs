import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { newContext, seedStorage, servedPage } from "./harness.mjs";
import { NOW, openTasks, rowNames, storedTasks, task, TODAY, YESTERDAY } from "./tasks-fixture.mjs";

const suite = servedPage();
const WEEK_AGO = "2026-02-03";
const stretch = { start: NOW.getTime() - 90_000_000, end: NOW.getTime() - 89_400_000 };

const tasks = [
  task("review", "Review", { date: YESTERDAY, totalFocusTime: 600, focusIntervals: [stretch] }),
  task("plan", "Plan", { date: WEEK_AGO }),
  task("standup-old", "Standup", { date: YESTERDAY }),
  task("done-old", "Done", { date: YESTERDAY, completed: true }),
  task("standup", "Standup"),
];

const notice = (page) => page.locator("[data-slot=unfinished-notice]");
const count = (page) => page.locator("[data-slot=unfinished-count]").textContent();
const byId = (list, id) => list.find((item) => item.id === id);

describe("unfinished tasks of earlier days", () => {
  test("move one by one and all at once; tracked time stays where it was; one undo takes the move back", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks });
    assert.equal(await count(page), "3 unfinished from earlier days");
    await page.getByRole("button", { name: "Show" }).click();
    assert.equal(await page.getByRole("button", { name: "Hide" }).getAttribute("aria-expanded"), "true");

    await page.getByRole("button", { name: "Move \u201CReview\u201D to today" }).click();
    assert.equal(await count(page), "2 unfinished from earlier days");
    let stored = await storedTasks(page);
    assert.deepEqual(byId(stored, "review"), tasks[0], "the tracked task keeps its day and time");
    const follower = stored.at(-1);
    assert.deepEqual([follower.name, follower.date, follower.carriedFrom], ["Review", TODAY, "review"]);
    // The keyboard stays in the notice, whose pressed button went.
    assert.equal(
      await page.evaluate(() => document.activeElement?.closest("[data-slot=unfinished-notice]") !== null),
      true,
    );

    const beforeAll = await storedTasks(page);
    await notice(page).getByRole("button", { name: "Move to today", exact: true }).click();
    assert.equal(await count(page), "1 unfinished from an earlier day");
    assert.equal(
      await notice(page).getByRole("alert").textContent(),
      "\u201CStandup\u201D stays on 9 Feb: today already has a task with this name.",
    );
    assert.deepEqual(await rowNames(page), ["Standup", "Review", "Plan"]);
    stored = await storedTasks(page);
    assert.equal(byId(stored, "plan").date, TODAY, "an untracked task changes its date");

    await page.getByRole("button", { name: "Undo" }).click();
    await page.getByText("2 unfinished from earlier days").waitFor();
    assert.deepEqual(await storedTasks(page), beforeAll);
    await context.close();
  });

  test("an earlier day's row menu moves its task from the keyboard", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks });
    await page.locator("[data-slot=date-navigator] button", { hasText: /^Yesterday$/ }).click();
    const more = page.getByRole("button", { name: "More actions for Review" });
    await more.focus();
    await page.keyboard.press("Enter");
    // The menu takes the keyboard once it has moved focus to its first item.
    await page.waitForFunction(() => document.activeElement?.textContent === "Move to today");
    await page.keyboard.press("Enter");
    await page.getByText("Moved \u201CReview\u201D to today").waitFor();
    assert.equal(await count(page).catch(() => null), null, "the notice belongs to today");
    // The clash is offered, but cannot be chosen, and says why.
    await page.getByRole("button", { name: "More actions for Standup" }).click();
    const item = page.getByRole("menuitem", { name: "Move to today" });
    assert.equal(await item.getAttribute("aria-disabled"), "true");
    assert.match(await page.getByText("Today already has a task with this name.").textContent(), /already/);
    assert.equal(await page.getByRole("button", { name: "More actions for Done" }).count(), 0);
    await context.close();
  });

  test("the popup shows the count and moves them all", async () => {
    const context = await newContext(suite.browser, { viewport: { width: 320, height: 400 } });
    await seedStorage(context, "vorla-tasks", JSON.stringify(tasks));
    const page = await context.newPage();
    await page.clock.setFixedTime(NOW);
    await page.goto(suite.server.url + "?mode=popup");
    assert.equal(await notice(page).textContent(), "3 unfinished from earlier daysMove to today");
    await notice(page).getByRole("button", { name: "Move to today" }).click();
    await page.locator("[data-slot=compact-task-row][data-task-id=plan]").waitFor();
    assert.equal(await page.locator("[data-slot=popup-count]").textContent(), "3");
    await context.close();
  });
});

describe("repeating tasks", () => {
  test("set from the row menu, the task comes back on the next day once the clock passes midnight", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, {
      tasks: [task("standup", "Standup")],
      clock: "installed",
    });
    await page.getByRole("button", { name: "More actions for Standup" }).click();
    await page.getByRole("menuitemradio", { name: "Every day" }).click();
    await page.keyboard.press("Escape");
    assert.equal(await page.locator("[data-slot=repeat-mark]").count(), 1);
    // 15 hours on: past midnight into 11 Feb.
    await page.clock.runFor(15 * 3600 * 1000);
    await page.waitForFunction(() =>
      JSON.parse(localStorage.getItem("vorla-tasks") ?? "[]").some((t) => t.date === "2026-02-11"),
    );
    const stored = await storedTasks(page);
    assert.deepEqual(
      stored.map((t) => [t.name, t.date, t.seriesId]),
      [
        ["Standup", TODAY, "standup"],
        ["Standup", "2026-02-11", "standup"],
      ],
    );
    await context.close();
  });
});
