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
  test("chosen in the add form from the keyboard, the new task repeats at once; the form goes back to a one-off", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: [] });
    await page.getByRole("textbox", { name: "Task name" }).fill("Standup");
    await page.keyboard.press("Tab");
    const choice = page.getByRole("button", { name: "Repeat: Does not repeat" });
    assert.equal(await choice.evaluate((element) => element === document.activeElement), true);
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.activeElement?.textContent === "Does not repeat");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await page.getByRole("menuitemradio", { name: "Weekdays", checked: true }).waitFor();
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "Repeat: Weekdays" }).waitFor();
    await page.getByRole("textbox", { name: "Task name" }).press("Enter");

    await page.locator("[data-slot=task-row] [data-slot=repeat-mark]").waitFor();
    const [added] = await storedTasks(page);
    assert.deepEqual(
      [added.name, added.date, added.seriesId, added.repeat],
      ["Standup", TODAY, added.id, { days: [1, 2, 3, 4, 5], last: TODAY }],
    );
    await page.getByRole("button", { name: "Repeat: Does not repeat" }).waitFor();

    // Days picked one by one read by name; a refused add keeps the choice for the next try.
    await page.getByRole("button", { name: "Repeat: Does not repeat" }).click();
    await page.getByRole("menuitemcheckbox", { name: "Friday" }).click();
    await page.getByRole("menuitemcheckbox", { name: "Monday" }).click();
    await page.keyboard.press("Escape");
    await page.getByRole("textbox", { name: "Task name" }).fill("standup");
    await page.keyboard.press("Enter");
    await page.getByRole("alert").getByText("A task with this name already exists for this date.").waitFor();
    await page.getByRole("button", { name: "Repeat: Monday, Friday" }).waitFor();
    assert.equal(await page.locator("[data-slot=repeat-choice-text]").textContent(), "Monday, Friday");
    assert.equal((await storedTasks(page)).length, 1);
    await context.close();
  });

  test("in the popup, the add form and each row's menu make tasks repeat", async () => {
    const context = await newContext(suite.browser, { viewport: { width: 320, height: 400 } });
    await context.addInitScript(
      (seed) => {
        if (!sessionStorage.getItem("seeded")) {
          localStorage.setItem("vorla-tasks", JSON.stringify(seed));
          sessionStorage.setItem("seeded", "1");
        }
      },
      [task("review", "Review", { totalFocusTime: 600 })],
    );
    const page = await context.newPage();
    await page.clock.setFixedTime(NOW);
    await page.goto(suite.server.url + "?mode=popup");

    await page.getByRole("button", { name: "More actions for Review" }).click();
    await page.getByRole("menuitemradio", { name: "Every day" }).click();
    await page.keyboard.press("Escape");
    await page.locator("[data-slot=compact-task-row] [data-slot=repeat-mark]").waitFor();

    await page.getByRole("textbox", { name: "Task name" }).fill("Water the plants");
    await page.getByRole("button", { name: "Repeat: Does not repeat" }).click();
    await page.getByRole("menuitemcheckbox", { name: "Sunday" }).click();
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "Add" }).click();
    await page.locator("[data-slot=compact-task-row]", { hasText: "Water the plants" }).waitFor();

    const stored = await storedTasks(page);
    assert.deepEqual(
      stored.map((t) => [t.name, t.date, t.repeat?.days]),
      [
        ["Review", TODAY, [0, 1, 2, 3, 4, 5, 6]],
        ["Water the plants", TODAY, [0]],
      ],
    );
    // Ended from the popup too: the task stays, as an ordinary one.
    await page.getByRole("button", { name: "More actions for Review" }).click();
    await page.getByRole("menuitemradio", { name: "Does not repeat" }).click();
    await page.keyboard.press("Escape");
    await page.waitForFunction(
      () => !JSON.parse(localStorage.getItem("vorla-tasks")).find((t) => t.id === "review").repeat,
    );
    await context.close();
  });
});
