import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { commands, servedPage } from "./harness.mjs";
import { NOW, openTasks, storedTasks, task } from "./tasks-fixture.mjs";

const suite = servedPage();

const MIN = 60_000;
/** The page's clock stands here once the page has loaded. */
const T = NOW.getTime() + MIN;
const STARTED = T - 120 * MIN;
const LEFT = T - 72 * MIN;

/** The main window with "Write report" running for two hours and the page's clock stopped at T. */
async function openRunning() {
  const running = task("a", "Write report", { isRunning: true, startedAt: STARTED, totalFocusTime: 60 });
  const opened = await openTasks(suite.browser, suite.server, { tasks: [running], clock: "installed" });
  await opened.page.clock.pauseAt(T);
  return opened;
}

/** What the shell does on the user's return: the away event on the main page. */
function reportAway(page, from, to) {
  return page.evaluate(
    ([from, to]) => window.dispatchEvent(new CustomEvent("vorla-away", { detail: { from, to } })),
    [from, to],
  );
}

/** The page's clock stands still, so the menu's opening and closing need it to move. */
async function inMenu(page, role, name) {
  await page.getByRole("button", { name: "More options" }).click();
  await page.clock.runFor(200);
  await page.getByRole(role, { name }).click();
  await page.keyboard.press("Escape");
  await page.clock.runFor(200);
}

const sent = async (page, name) => (await commands(page)).filter((c) => c.command === name).map((c) => c.args);
const awayDialog = (page) => page.getByRole("alertdialog");
const rowTime = (page) => page.locator("[data-slot=task-time]").first();

describe("time away", () => {
  test("the shell is asked to watch only while a timer runs and the setting is on", async () => {
    const { context, page } = await openRunning();
    await page.getByRole("button", { name: "Pause timer for Write report" }).waitFor();
    assert.deepEqual((await sent(page, "set_away_watch")).at(-1), { watch: true, thresholdSeconds: 600 });

    await inMenu(page, "menuitemradio", "After 30 minutes away");
    assert.deepEqual((await sent(page, "set_away_watch")).at(-1), { watch: true, thresholdSeconds: 1800 });
    await inMenu(page, "menuitemcheckbox", "Ask about time away");
    assert.deepEqual((await sent(page, "set_away_watch")).at(-1), { watch: false });
    assert.deepEqual(JSON.parse(await page.evaluate(() => localStorage.getItem("vorla-away-detection"))), {
      enabled: false,
      thresholdMinutes: 30,
    });

    // Off: a report from the shell asks nothing.
    await reportAway(page, LEFT, T);
    await page.waitForTimeout(200);
    assert.equal(await awayDialog(page).count(), 0);

    await inMenu(page, "menuitemcheckbox", "Ask about time away");
    assert.deepEqual((await sent(page, "set_away_watch")).at(-1), { watch: true, thresholdSeconds: 1800 });
    await page.getByRole("button", { name: "Pause timer for Write report" }).click();
    assert.deepEqual((await sent(page, "set_away_watch")).at(-1), { watch: false });
    await context.close();
  });

  test("where the desktop cannot tell inactivity, the setting says so and still sets the time", async () => {
    const note = "Your desktop does not report inactivity; sleep and screen lock are still noticed";
    for (const idleSupport of [true, false]) {
      const running = task("a", "Write report", { isRunning: true, startedAt: STARTED });
      const { context, page } = await openTasks(suite.browser, suite.server, { tasks: [running], idleSupport });
      assert.equal((await sent(page, "read_idle_support")).length, 1);
      await page.getByRole("button", { name: "More options" }).click();
      const checkbox = page.getByRole("menuitemcheckbox", { name: "Ask about time away" });
      await checkbox.waitFor();
      if (idleSupport) {
        assert.equal(await page.getByText(note).count(), 0);
        assert.equal(await checkbox.getAttribute("aria-describedby"), null);
      } else {
        const described = await checkbox.getAttribute("aria-describedby");
        assert.equal(await page.locator(`[id="${described}"]`).textContent(), note);
      }
      // Sleep and lock still count after the chosen time.
      await page.getByRole("menuitemradio", { name: "After 30 minutes away" }).click();
      assert.deepEqual((await sent(page, "set_away_watch")).at(-1), { watch: true, thresholdSeconds: 1800 });
      await context.close();
    }
  });

  for (const [answer, expected] of [
    ["Keep", { isRunning: true, startedAt: STARTED, totalFocusTime: 60, focusIntervals: [] }],
    [
      "Discard and stop",
      {
        isRunning: false,
        startedAt: null,
        totalFocusTime: 60 + 48 * 60,
        focusIntervals: [{ start: STARTED, end: LEFT }],
      },
    ],
    [
      "Discard and continue",
      {
        isRunning: true,
        startedAt: T + 5000,
        totalFocusTime: 60 + 48 * 60,
        focusIntervals: [{ start: STARTED, end: LEFT }],
      },
    ],
    ["Escape", { isRunning: true, startedAt: STARTED, totalFocusTime: 60, focusIntervals: [] }],
    ["Enter", { isRunning: true, startedAt: STARTED, totalFocusTime: 60, focusIntervals: [] }],
  ]) {
    test(`a report from the shell asks; ${answer}`, async () => {
      const { context, page } = await openRunning();
      await rowTime(page).waitFor();
      await reportAway(page, LEFT, T);
      const dialog = awayDialog(page);
      await dialog.waitFor();
      assert.equal(
        await dialog.getByRole("heading").textContent(),
        "You were away for 1 h 12 min while \u201cWrite report\u201d was running",
      );
      assert.ok((await sent(page, "open_main_window")).length >= 1);

      // Frozen at the moment the user left, and saying so, while the user reads.
      await page.clock.runFor(5000);
      assert.equal(await rowTime(page).textContent(), "00:49:00 · away");
      const titles = await sent(page, "update_menu_bar_title");
      assert.equal(titles.at(-1).title, "\u25CF Write report \u00B7 00:49:00 (away)");
      assert.deepEqual(
        (await storedTasks(page))[0],
        task("a", "Write report", {
          isRunning: true,
          startedAt: STARTED,
          totalFocusTime: 60,
        }),
      );

      if (answer === "Escape" || answer === "Enter") await page.keyboard.press(answer);
      else await dialog.getByRole("button", { name: answer }).click();
      await page.clock.runFor(500); // the card fades out
      await dialog.waitFor({ state: "detached" });
      assert.deepEqual((await storedTasks(page))[0], task("a", "Write report", expected));
      assert.equal(await page.evaluate(() => localStorage.getItem("vorla-away")), "null");
      assert.doesNotMatch(await rowTime(page).textContent(), /away/);
      await context.close();
    });
  }

  test("the safe answer is the primary one, and the moments and the duration agree", async () => {
    const { context, page } = await openRunning();
    await rowTime(page).waitFor();
    // 7:48:50 to 9:00:20 reads as 7:49 to 9:00, so 1 h 11 min.
    await reportAway(page, LEFT - 10_000, T - 40_000);
    const dialog = awayDialog(page);
    await dialog.waitFor();
    assert.match(await dialog.getByRole("heading").textContent(), /^You were away for 1 h 11 min while/);
    assert.equal(
      await dialog.locator("[data-slot=alert-dialog-description]").textContent(),
      "You left at 7:49 am and came back at 9:00 am. Until you answer, the timer counts only up to 7:49 am.",
    );
    await page.clock.runFor(500); // the card fades in
    const keep = dialog.getByRole("button", { name: "Keep" });
    assert.equal(await keep.evaluate((button) => button === document.activeElement), true);
    const background = (name) =>
      dialog.getByRole("button", { name }).evaluate((button) => getComputedStyle(button).backgroundColor);
    assert.notEqual(await background("Keep"), await background("Discard and continue"));
    assert.equal(await background("Discard and continue"), await background("Discard and stop"));
    await context.close();
  });

  test("a start after Vorla was closed longer than the threshold while a timer ran asks at once", async () => {
    const { context, page } = await openRunning();
    await rowTime(page).waitFor();
    // The last run's mark: Vorla stopped 72 minutes ago. Set as the page starts
    // again, since the page going away renews it.
    await context.addInitScript((at) => {
      if (sessionStorage.getItem("vorla-test-closed")) return;
      sessionStorage.setItem("vorla-test-closed", "1");
      localStorage.setItem("vorla-alive", String(at));
    }, LEFT);
    await page.evaluate(() => sessionStorage.removeItem("vorla-test-closed"));
    await page.reload();
    const dialog = awayDialog(page);
    await dialog.waitFor();
    assert.equal(
      await dialog.getByRole("heading").textContent(),
      "Vorla was closed for 1 h 12 min while \u201cWrite report\u201d was running",
    );
    assert.match(await dialog.locator("[data-slot=alert-dialog-description]").textContent(), /^Vorla stopped at /);
    await dialog.getByRole("button", { name: "Discard and stop" }).click();
    const [{ focusIntervals }] = await storedTasks(page);
    assert.deepEqual(focusIntervals, [{ start: STARTED, end: LEFT }]);
    await context.close();
  });

  test("a clock tick that comes far too late asks too", async () => {
    const { context, page } = await openRunning();
    await page.clock.runFor(2000);
    // The computer sleeps: no timer fires until it wakes 90 minutes later.
    await page.clock.setSystemTime(T + 2000 + 90 * MIN);
    await page.clock.runFor(1000);
    const dialog = awayDialog(page);
    await dialog.waitFor();
    assert.match(await dialog.getByRole("heading").textContent(), /^You were away for 1 h 30 min while/);
    await dialog.getByRole("button", { name: "Discard and stop" }).click();
    // Closed at the last tick that came on time.
    const [{ focusIntervals }] = await storedTasks(page);
    assert.equal(focusIntervals.length, 1);
    assert.equal(focusIntervals[0].start, STARTED);
    assert.ok(focusIntervals[0].end > T && focusIntervals[0].end <= T + 2000, String(focusIntervals[0].end - T));
    await context.close();
  });
});
