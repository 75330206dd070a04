import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { commands, servedPage } from "./harness.mjs";
import { clearWrites, NOW, openTasks, rowNames, storedTasks, task, writes, YESTERDAY } from "./tasks-fixture.mjs";

const suite = servedPage();

const row = (page, name) => page.locator("[data-slot=task-row]", { has: page.getByText(name, { exact: true }) });

/** A CSS colour as the page computes it, to compare with computed styles. */
function resolveColor(page, css) {
  return page.evaluate((value) => {
    const probe = document.createElement("div");
    probe.style.color = value;
    document.body.append(probe);
    const computed = getComputedStyle(probe).color;
    probe.remove();
    return computed;
  }, css);
}

/** Waits out colour transitions, then reads the styles that make the running look. */
async function rowLook(page, name) {
  const target = row(page, name);
  await page.waitForTimeout(200);
  return target.evaluate((element) => {
    const time = element.querySelector("[data-slot=task-time]");
    const timer = element.querySelector("button[aria-label*='timer for']");
    return {
      border: getComputedStyle(element).borderTopColor,
      fill: getComputedStyle(element).backgroundColor,
      dot: element.querySelector("[data-slot=running-dot]") !== null,
      timeColor: getComputedStyle(time).color,
      timeWeight: getComputedStyle(time).fontWeight,
      timer: timer.getAttribute("aria-label"),
      timerTip: timer.dataset.tooltip,
      timerVariant: timer.dataset.variant,
    };
  });
}

describe("timer", () => {
  test("a running row has the emerald look, its time advances, and pausing restores the plain look", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, {
      clock: "installed",
      tasks: [task("a", "Write report", { totalFocusTime: 3725 }), task("b", "Plan week")],
    });
    const emerald = {
      border: await resolveColor(page, "color-mix(in oklab, oklch(69.6% 0.17 162.48) 50%, transparent)"),
      fill: await resolveColor(page, "color-mix(in oklab, oklch(69.6% 0.17 162.48) 10%, transparent)"),
      time: await resolveColor(page, "oklch(59.6% 0.145 163.225)"),
    };
    const plain = {
      border: await resolveColor(page, "var(--border)"),
      fill: await resolveColor(page, "var(--card)"),
      time: await resolveColor(page, "var(--muted-foreground)"),
    };
    const time = row(page, "Write report").locator("[data-slot=task-time]");
    assert.equal(await time.textContent(), "01:02:05");

    await page.getByRole("button", { name: "Play timer for Write report" }).click();
    assert.deepEqual(await rowLook(page, "Write report"), {
      border: emerald.border,
      fill: emerald.fill,
      dot: true,
      timeColor: emerald.time,
      timeWeight: "600",
      timer: "Pause timer for Write report",
      timerTip: "Pause timer",
      timerVariant: "default",
    });
    await page.clock.runFor(2000);
    assert.equal(await time.textContent(), "01:02:07");
    assert.equal(await row(page, "Write report").getAttribute("aria-hidden"), null);

    // Starting another task moves the look in one step.
    await page.getByRole("button", { name: "Play timer for Plan week" }).click();
    assert.deepEqual(await page.locator("[data-slot=task-row][data-running] [data-slot=task-name]").allTextContents(), [
      "Plan week",
    ]);

    await page.getByRole("button", { name: "Pause timer for Plan week" }).click();
    assert.deepEqual(await rowLook(page, "Plan week"), {
      border: plain.border,
      fill: plain.fill,
      dot: false,
      timeColor: plain.time,
      timeWeight: "400",
      timer: "Play timer for Plan week",
      timerTip: "Play timer",
      timerVariant: "ghost",
    });
    assert.equal(await time.textContent(), "01:02:07");
    await context.close();
  });

  test("a long name is cut with an ellipsis while the time and buttons stay whole", async () => {
    const name = "A very long task name ".repeat(8).trim();
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: [task("a", name)] });
    const fits = await row(page, name).evaluate((element) => {
      const box = element.getBoundingClientRect();
      const nameElement = element.querySelector("[data-slot=task-name]");
      const inside = [...element.querySelectorAll("button, [data-slot=task-time]")].every((child) => {
        const rect = child.getBoundingClientRect();
        return rect.left >= box.left && rect.right <= box.right && child.scrollWidth <= child.clientWidth + 1;
      });
      return {
        inside,
        cut: nameElement.scrollWidth > nameElement.clientWidth,
        overflow: getComputedStyle(nameElement).textOverflow,
      };
    });
    assert.deepEqual(fits, { inside: true, cut: true, overflow: "ellipsis" });
    await context.close();
  });
});

describe("renaming", () => {
  const tasks = [task("a", "Write report"), task("b", "Plan week"), task("y", "Old", { date: YESTERDAY })];
  const editorField = (page, name) => page.getByRole("textbox", { name: `New name for ${name}` });

  test("Enter saves, refusals warn until the next change, and Enter and Escape are consumed", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks });
    await page.evaluate(() => {
      window.__keys = [];
      window.addEventListener("keydown", (event) => window.__keys.push([event.key, event.defaultPrevented]));
    });
    await page.getByRole("button", { name: "Rename Write report" }).click();
    const input = editorField(page, "Write report");
    assert.equal(await input.evaluate((element) => element === document.activeElement), true);

    // Unchanged: closes without a warning and without a write.
    await clearWrites(page);
    await input.press("Enter");
    assert.equal(await input.count(), 0);
    assert.deepEqual(await writes(page), []);

    await page.getByRole("button", { name: "Rename Write report" }).click();
    await input.fill("   ");
    await input.press("Enter");
    assert.equal(await page.getByRole("alert").textContent(), "Task name cannot be empty.");
    assert.equal(await input.getAttribute("aria-invalid"), "true");
    await input.fill("PLAN WEEK");
    assert.equal(await page.getByRole("alert").count(), 0);
    await page.getByRole("button", { name: "Save task name" }).click();
    assert.equal(await page.getByRole("alert").textContent(), "A task with this name already exists for this date.");
    assert.equal(await input.inputValue(), "PLAN WEEK");

    // A name used on another date only is fine; the store trims it.
    await input.fill("  Old ");
    await input.press("Enter");
    assert.deepEqual(await rowNames(page), ["Old", "Plan week"]);
    assert.equal((await storedTasks(page)).find((stored) => stored.id === "a").name, "Old");
    assert.deepEqual(
      (await page.evaluate(() => window.__keys)).filter(([key]) => key === "Enter"),
      [
        ["Enter", true],
        ["Enter", true],
        ["Enter", true],
      ],
    );
    await context.close();
  });

  test("Escape and cancel keep the name; clicks elsewhere leave editors open, several at once", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks });
    await page.getByRole("button", { name: "Rename Write report" }).click();
    await editorField(page, "Write report").fill("Draft");
    await page.getByRole("button", { name: "Rename Plan week" }).click();
    await editorField(page, "Plan week").fill("Other draft");
    await page.mouse.click(400, 560);
    await page.getByRole("heading", { name: "Vorla" }).click();
    assert.equal(await editorField(page, "Write report").inputValue(), "Draft");
    assert.equal(await editorField(page, "Plan week").inputValue(), "Other draft");

    await clearWrites(page);
    await editorField(page, "Write report").press("Escape");
    await page.getByRole("button", { name: "Cancel rename" }).click();
    assert.deepEqual(await rowNames(page), ["Write report", "Plan week"]);
    assert.deepEqual(await writes(page), []);
    await context.close();
  });

  test("an editor keeps its text and name when the other window renames the task", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks });
    await page.getByRole("button", { name: "Rename Write report" }).click();
    await editorField(page, "Write report").fill("Mine");
    const other = await context.newPage();
    await other.goto(suite.server.url);
    await other.evaluate(() => {
      const list = JSON.parse(localStorage.getItem("vorla-tasks"));
      list[0].name = "Theirs";
      list[1].name = "Plan month";
      localStorage.setItem("vorla-tasks", JSON.stringify(list));
    });
    // The reload has come through once the other row shows its new name.
    await page.getByText("Plan month", { exact: true }).waitFor();
    assert.equal(await editorField(page, "Write report").inputValue(), "Mine");
    await editorField(page, "Write report").press("Escape");
    assert.deepEqual(await rowNames(page), ["Theirs", "Plan month"]);
    await context.close();
  });
});

describe("deleting", () => {
  const dialog = (page) => page.getByRole("alertdialog");

  test("the dialog names the task in quotes and only its buttons and Escape answer", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, {
      tasks: [task("a", "Write report"), task("b", "Plan week")],
    });
    await page.getByRole("button", { name: "Delete Write report" }).click();
    assert.equal(await dialog(page).getByRole("heading").textContent(), "Delete task?");
    assert.equal(
      await dialog(page).locator("[data-slot=alert-dialog-description]").textContent(),
      "Are you sure you want to delete \u201CWrite report\u201D?",
    );
    assert.equal(await dialog(page).locator("[data-slot=alert-dialog-action]").textContent(), "Yes, Delete");

    await page.mouse.click(20, 580);
    assert.equal(await dialog(page).isVisible(), true, "a backdrop click changes nothing");
    await dialog(page).getByRole("button", { name: "Cancel" }).click();
    await dialog(page).waitFor({ state: "detached" });

    await page.getByRole("button", { name: "Delete Write report" }).click();
    await page.keyboard.press("Escape");
    await dialog(page).waitFor({ state: "detached" });
    assert.deepEqual(await rowNames(page), ["Write report", "Plan week"]);

    await page.getByRole("button", { name: "Delete Write report" }).click();
    await dialog(page).getByRole("button", { name: "Yes, Delete" }).click();
    await dialog(page).waitFor({ state: "detached" });
    await page.locator("[data-slot=task-row][data-exiting]").waitFor({ state: "detached" });
    assert.deepEqual(await rowNames(page), ["Plan week"]);
    assert.deepEqual(
      (await storedTasks(page)).map((stored) => stored.id),
      ["b"],
    );
    await context.close();
  });

  test("confirming a task the other window deleted meanwhile changes nothing and closes", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, {
      tasks: [task("a", "Write report"), task("b", "Plan week")],
    });
    await page.getByRole("button", { name: "Delete Write report" }).click();
    const other = await context.newPage();
    await other.goto(suite.server.url);
    await other.getByRole("button", { name: "Delete Write report" }).click();
    await other.getByRole("button", { name: "Yes, Delete" }).click();
    await page.waitForFunction(() => JSON.parse(localStorage.getItem("vorla-tasks")).length === 1);
    await clearWrites(page);
    await dialog(page).getByRole("button", { name: "Yes, Delete" }).click();
    await dialog(page).waitFor({ state: "detached" });
    assert.deepEqual(await writes(page), []);
    assert.deepEqual(
      (await storedTasks(page)).map((stored) => stored.id),
      ["b"],
    );
    await context.close();
  });
});

describe("clear all", () => {
  test("clears every date after confirmation, stops the running task's title, then disables itself", async () => {
    const running = task("y", "Old", { date: YESTERDAY, isRunning: true, startedAt: NOW.getTime() - 60_000 });
    const { context, page } = await openTasks(suite.browser, suite.server, {
      tasks: [running, task("z", "Older", { date: "2025-01-05" })],
    });
    const button = page.getByRole("button", { name: "Clear all data" });
    assert.equal(await button.getAttribute("data-tooltip"), "Clear all data");
    assert.equal(await button.isEnabled(), true, "tasks on other dates enable it");

    const dialog = page.getByRole("alertdialog");
    await button.click();
    assert.equal(await dialog.getByRole("heading").textContent(), "Clear all data?");
    assert.ok(await dialog.getByText("This will delete all tasks and tracked time across every date.").isVisible());
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await dialog.waitFor({ state: "detached" });
    await button.click();
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "detached" });
    assert.equal((await storedTasks(page)).length, 2);

    await button.click();
    await dialog.getByRole("button", { name: "Yes, Clear All" }).click();
    await dialog.waitFor({ state: "detached" });
    assert.equal(await page.evaluate(() => localStorage.getItem("vorla-tasks")), "[]");
    assert.equal(await button.isDisabled(), true);
    const titles = (await commands(page)).filter((sent) => sent.command === "update_menu_bar_title");
    assert.equal(titles.at(-1).args.title, "");

    await page.locator("[data-slot=date-navigator] button", { hasText: /^Yesterday$/ }).click();
    assert.equal(await page.getByRole("tab", { name: "Pending (0)" }).count(), 1);
    assert.equal(await page.getByRole("tab", { name: "Completed (0)" }).count(), 1);
    await context.close();
  });
});
