import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { commands, servedPage } from "./harness.mjs";
import { NOW, openTasks, task } from "./tasks-fixture.mjs";

const suite = servedPage();

const MIN = 60_000;
/** The page's clock stands here once the page has loaded. */
const T = NOW.getTime() + MIN;

async function open(tasks) {
  const opened = await openTasks(suite.browser, suite.server, { tasks, clock: "installed" });
  await opened.page.clock.pauseAt(T);
  return opened;
}

/** The page's clock stands still, so the menu's opening and closing need it to move. */
async function inMenu(page, name) {
  await page.getByRole("button", { name: "More options" }).click();
  await page.clock.runFor(200);
  await page.getByRole("menuitemcheckbox", { name }).click();
  await page.keyboard.press("Escape");
  await page.clock.runFor(200);
}

/** What the shell does when the user picks an action on a notification, or has been busy a while. */
function shellSends(page, type, detail) {
  return page.evaluate(([type, detail]) => window.dispatchEvent(new CustomEvent(type, { detail })), [type, detail]);
}

const sent = async (page, name) => (await commands(page)).filter((c) => c.command === name).map((c) => c.args);
const lastTitle = async (page) => (await sent(page, "update_menu_bar_title")).at(-1);

describe("focus cycles", () => {
  test("the period counts down in the row and the tray title; its end offers a break, the break's end the task", async () => {
    const running = task("a", "Write report", { isRunning: true, startedAt: T - 20 * MIN });
    const { context, page } = await open([running]);
    await page.getByRole("button", { name: "Pause timer for Write report" }).waitFor();
    assert.equal(await page.locator("[data-slot=focus-left]").count(), 0);

    await inMenu(page, "Count down 25-minute focus periods");
    assert.match(await page.locator("[data-slot=focus-left]").innerText(), /5:00 left/);
    const title = await lastTitle(page);
    assert.equal(title.title, "\u25CF Write report \u00B7 5:00 left");
    assert.equal(title.clockCountdownTo, T + 5 * MIN);
    assert.equal(title.clockSuffix, " left");

    await page.clock.runFor(5 * MIN);
    const focusEnd = (await sent(page, "show_notification")).at(-1);
    assert.equal(focusEnd.kind, "focus-end");
    assert.deepEqual(
      focusEnd.actions.map((action) => action.label),
      ["Take a break", "Keep going"],
    );

    await shellSends(page, "vorla-notification", { kind: "focus-end", action: "take-break" });
    await page.getByRole("button", { name: "Play timer for Write report" }).waitFor();
    assert.equal((await lastTitle(page)).title, "Break \u00B7 5:00 left");

    await page.clock.runFor(5 * MIN);
    const breakEnd = (await sent(page, "show_notification")).at(-1);
    assert.deepEqual([breakEnd.kind, breakEnd.actions], ["break-end", [{ id: "back", label: "Back to Write report" }]]);
    assert.equal((await lastTitle(page)).title, "");

    await shellSends(page, "vorla-notification", { kind: "break-end", action: "back" });
    await page.getByRole("button", { name: "Pause timer for Write report" }).waitFor();
    await context.close();
  });

  test("not tracking: the shell watches only while no timer runs, and the nudge starts the task that ran last", async () => {
    const earlier = task("a", "Write report", {
      totalFocusTime: 600,
      focusIntervals: [{ start: T - 60 * MIN, end: T - 50 * MIN }],
    });
    const { context, page } = await open([earlier, task("b", "Read mail")]);
    await page.getByRole("button", { name: "Play timer for Write report" }).waitFor();
    assert.deepEqual(await sent(page, "watch_activity"), []);

    await inMenu(page, "Not tracking for 15 minutes");
    assert.deepEqual(await sent(page, "watch_activity"), [{ minutes: 15 }]);
    await shellSends(page, "vorla-activity", { activeMinutes: 15 });
    const nudge = (await sent(page, "show_notification")).at(-1);
    assert.deepEqual([nudge.kind, nudge.actions], ["not-tracking", [{ id: "start", label: "Start Write report" }]]);

    await shellSends(page, "vorla-notification", { kind: "not-tracking", action: "start" });
    await page.getByRole("button", { name: "Pause timer for Write report" }).waitFor();
    assert.deepEqual((await sent(page, "watch_activity")).at(-1), { minutes: null });
    assert.deepEqual((await sent(page, "withdraw_notification")).at(-1), { kind: "break-end" });
    await context.close();
  });
});
