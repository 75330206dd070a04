import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { newContext, servedPage } from "./harness.mjs";
import { openTasks, storedTasks, task, YESTERDAY } from "./tasks-fixture.mjs";

const suite = servedPage();

async function openAnalytics(options) {
  const opened = await openTasks(suite.browser, suite.server, options);
  await opened.page.getByRole("tab", { name: "Analytics" }).click();
  await opened.page.waitForSelector("[data-slot=analytics-view]");
  return opened;
}

/** The Analytics tab over one task running since 08:00, with the page's clock flowing. */
async function openAnalyticsRunning() {
  const running = task("run", "Deep work", {
    isRunning: true,
    startedAt: new Date(2026, 1, 10, 8, 0).getTime(),
    totalFocusTime: 0,
  });
  const opened = await openTasks(suite.browser, suite.server, { tasks: [running], clock: "installed" });
  // Pointing at the tab reads its script; the clock flows meanwhile, so wait for it before the click.
  const script = opened.page.waitForResponse((response) => response.url().endsWith(".js"));
  await opened.page.getByRole("tab", { name: "Analytics" }).hover();
  await script;
  await opened.page.getByRole("tab", { name: "Analytics" }).click();
  await opened.page.waitForSelector("[data-slot=analytics-view]");
  return opened;
}

/** The three tiles of the shown section, label to value. */
function tiles(page) {
  return page
    .locator("[data-slot=stat-tile]")
    .evaluateAll((all) => all.map((tile) => [tile.firstElementChild.textContent, tile.lastElementChild.textContent]));
}

/** The card's texts and the bar's fill in percent of the track, once the fill has stopped moving. */
async function utilization(page) {
  const card = page.locator("[data-slot=utilization-card]");
  await card
    .locator("[data-slot=progress-indicator]")
    .evaluate((fill) => Promise.all(fill.getAnimations().map((animation) => animation.finished)));
  const fill = await card.locator("[data-slot=progress-indicator]").boundingBox();
  const track = await card.locator("[data-slot=progress-track]").boundingBox();
  return {
    text: await card.locator("[data-slot=utilization-text]").textContent(),
    used: await card.locator("[data-slot=used-time]").textContent(),
    fill: Math.round((fill.width / track.width) * 1000) / 10,
  };
}

/** The category axis's labels (the value axis's ticks are plain numbers). */
const dayLabels = (chart) =>
  chart
    .locator(".recharts-cartesian-axis-tick-value")
    .evaluateAll((ticks) => ticks.map((t) => t.textContent).filter((text) => /^\d+ [A-Z][a-z]{2}$/.test(text)));

/** Heights of the drawn bar segments, left to right, once the bars have stopped growing. */
async function barHeights(chart) {
  const measure = () =>
    chart.locator(".recharts-bar-rectangle path").evaluateAll((bars) =>
      bars
        .map((bar) => bar.getBoundingClientRect())
        .sort((a, b) => a.left - b.left)
        .map((box) => box.height),
    );
  let last = await measure();
  for (;;) {
    await new Promise((resolve) => setTimeout(resolve, 250));
    const now = await measure();
    if (JSON.stringify(now) === JSON.stringify(last)) return now;
    last = now;
  }
}

const breakdownRows = (page) =>
  page
    .locator("[data-slot=task-time-row]")
    .evaluateAll((rows) => rows.map((row) => row.innerText.replace(/\s+/g, " ")));

test("only the Analytics tab reads the Analytics script: not the popup, not the Tasks tab", async () => {
  const context = await newContext(suite.browser);
  const scripts = [];
  context.on("request", (request) => {
    if (request.url().endsWith(".js")) scripts.push(new URL(request.url()).pathname);
  });
  const popup = await context.newPage();
  await popup.goto(`${suite.server.url}?mode=popup`);
  await popup.waitForSelector("[data-slot=popup-card]");
  const page = await context.newPage();
  await page.goto(suite.server.url);
  await page.waitForSelector("[data-slot=task-list-view]");
  const atStart = [...new Set(scripts)];
  await page.getByRole("tab", { name: "Analytics" }).click();
  await page.waitForSelector("[data-slot=analytics-view]");
  const added = [...new Set(scripts)].filter((script) => !atStart.includes(script));
  assert.equal(added.length, 1, `one more script for the tab, got ${added}`);
  assert.ok(atStart.includes("/assets/index.js"));
  await context.close();
});

describe("today's summary", () => {
  test("no task today: zero figures, an empty bar and both empty lists", async () => {
    const { context, page } = await openAnalytics({
      tasks: [task("old", "Old", { date: YESTERDAY, totalFocusTime: 600 })],
    });
    assert.deepEqual(await tiles(page), [
      ["Completed", "0"],
      ["Pending", "0"],
      ["Total Time", "00:00:00"],
    ]);
    assert.deepEqual(await utilization(page), { text: "0%", used: "0h 0m used", fill: 0 });
    await page.getByText("24h total").waitFor();
    await page.getByRole("tab", { name: "Pending (0)" }).waitFor();
    await page.getByText("No pending tasks for today.").waitFor();
    await page.getByRole("tab", { name: "Completed (0)" }).click();
    await page.getByText("No completed tasks for today.").waitFor();
    await context.close();
  });

  test("more than a day of time fills the bar exactly, never past it", async () => {
    const { context, page } = await openAnalytics({ tasks: [task("long", "Long", { totalFocusTime: 90000 })] });
    assert.deepEqual(await utilization(page), { text: "100%", used: "25h 0m used", fill: 100 });
    await context.close();
  });

  test("a running task shows its badge, and its time and the totals step each second", async () => {
    const { context, page } = await openAnalyticsRunning();
    const shown = async () => {
      const [row] = await breakdownRows(page);
      assert.match(row, /^Deep work Running 01:00:\d\d$/);
      assert.equal((await tiles(page))[2][1], row.slice(-8));
      return Number(row.slice(-2));
    };
    const before = await shown();
    assert.equal((await utilization(page)).text, "4.2%");
    await page.clock.runFor(2000);
    // Two ticks, and at most one more second of the clock's own flow between the reads.
    assert.ok([2, 3].includes((await shown()) - before));
    await context.close();
  });

  test("Load sample data over an empty list loads at once and shows the sample's figures", async () => {
    const { context, page } = await openAnalytics({ tasks: [] });
    await page.getByRole("button", { name: "Load sample data" }).click();
    assert.deepEqual(await tiles(page), [
      ["Completed", "2"],
      ["Pending", "1"],
      ["Total Time", "15:36:00"],
    ]);
    assert.deepEqual(await utilization(page), { text: "65%", used: "15h 36m used", fill: 65 });
    assert.equal((await storedTasks(page)).length, 4);
    assert.equal(await page.locator("[data-slot=toast]").count(), 0, "nothing was replaced, so nothing to undo");
    await context.close();
  });

  test("Load sample data over the user's tasks asks first, and the undo note, F6 and Ctrl+Z bring them back", async () => {
    const mine = [
      task("mine", "Mine"),
      task("later", "Later", { date: "2026-03-01" }),
      task("run", "Running", { isRunning: true, startedAt: new Date(2026, 1, 10, 8, 0).getTime() }),
    ];
    const { context, page } = await openAnalytics({ tasks: mine });
    const before = await storedTasks(page);
    const load = page.getByRole("button", { name: "Load sample data" });
    const dialog = page.locator("[data-dialog=load-sample]");
    await load.click();
    await dialog.getByText("Replace all your tasks with the sample?").waitFor();
    await dialog.getByRole("button", { name: "Cancel" }).click();
    await dialog.waitFor({ state: "detached" });
    assert.deepEqual(await storedTasks(page), before, "Cancel changes nothing");

    const replace = async () => {
      await load.click();
      await dialog.getByRole("button", { name: "Yes, Replace" }).click();
      await page.getByText("Replaced your tasks with the sample").waitFor();
      assert.deepEqual((await tiles(page))[2], ["Total Time", "15:36:00"]);
      const names = (await storedTasks(page)).map((t) => t.name);
      assert.ok(!names.includes("Mine") && !names.includes("Later") && names.length === 4);
    };
    await replace();
    await page.locator("[data-slot=toast]").getByRole("button", { name: "Undo" }).click();
    await page.locator("[data-slot=toast]").waitFor({ state: "detached" });
    assert.deepEqual(await storedTasks(page), before, "the very list comes back, its timer still running");

    await replace();
    await page.keyboard.press("F6");
    assert.equal(await page.evaluate(() => document.activeElement?.textContent), "Undo");
    await page.keyboard.press("Enter");
    await page.locator("[data-slot=toast]").waitFor({ state: "detached" });
    assert.deepEqual(await storedTasks(page), before);

    await replace();
    await page.keyboard.press("Control+z");
    await page.locator("[data-slot=toast]").waitFor({ state: "detached" });
    assert.deepEqual(await storedTasks(page), before);
    await context.close();
  });
});

describe("overall analytics", () => {
  const overall = (page) => page.getByRole("tab", { name: "Overall Analytics" }).click();
  const period = (page, name) => page.locator("[data-slot=period-switch]").getByRole("button", { name }).click();
  const picker = (page) => page.locator("[data-slot=popover-trigger]");

  test("the periods set the window; Custom Range keeps it and shows it on the picker", async () => {
    const { context, page } = await openAnalytics({ tasks: [] });
    await page.getByRole("button", { name: "Load sample data" }).click();
    await overall(page);
    assert.deepEqual(await tiles(page), [
      ["Total Time", "15:36:00"],
      ["Completed", "2"],
      ["Pending", "1"],
    ]);
    assert.equal(await picker(page).count(), 0);

    await period(page, "Last 7 Days");
    const week = [
      ["Total Time", "20:21:00"],
      ["Completed", "3"],
      ["Pending", "1"],
    ];
    assert.deepEqual(await tiles(page), week);
    const [timeChart, tasksChart] = await page.locator("[data-slot=chart]").all();
    assert.deepEqual(await dayLabels(timeChart), ["4 Feb", "5 Feb", "6 Feb", "7 Feb", "8 Feb", "9 Feb", "10 Feb"]);
    await page.waitForFunction(
      () => document.querySelectorAll("[data-slot=chart] .recharts-bar-rectangle path").length === 5,
    );
    // Yesterday 4.75 h and today 15.6 h: today's bar is the taller.
    const heights = await barHeights(timeChart);
    assert.equal(heights.length, 2);
    assert.ok(Math.abs(heights[0] / heights[1] - 4.75 / 15.6) < 0.02, `heights ${heights}`);
    assert.equal((await barHeights(tasksChart)).length, 3);
    assert.equal(await timeChart.locator("[data-slot=chart-legend]").count(), 0);
    assert.equal(
      (await tasksChart.locator("[data-slot=chart-legend]").innerText()).replace(/\s+/g, " "),
      "Completed Pending",
    );
    await tasksChart.locator(".recharts-bar-rectangle").last().hover();
    const tooltip = tasksChart.locator("[data-slot=chart-tooltip]");
    assert.equal((await tooltip.innerText()).replace(/\s+/g, " ").trim(), "10 Feb Completed 2 Pending 1");
    await timeChart.locator(".recharts-bar-rectangle").first().hover();
    assert.equal(
      (await timeChart.locator("[data-slot=chart-tooltip]").innerText()).replace(/\s+/g, " ").trim(),
      "9 Feb 04:45:00",
    );
    await period(page, "Custom Range");
    assert.equal((await picker(page).textContent()).trim(), "4 Feb 2026 – Today");
    assert.deepEqual(await tiles(page), week);

    // Leaving the section forgets the period and the window, and the breakdown's chosen list.
    await page.getByRole("tab", { name: "Today's Summary" }).click();
    await page.getByRole("tab", { name: "Completed (2)" }).click();
    await overall(page);
    await period(page, "Last 7 Days");
    await page.getByRole("tab", { name: "Today's Summary" }).click();
    assert.equal(await page.getByRole("tab", { name: "Pending (1)" }).getAttribute("aria-selected"), "true");
    await overall(page);
    assert.equal(await picker(page).count(), 0);
    assert.equal(await page.locator("[data-slot=period-switch] [aria-pressed=true]").textContent(), "Today");
    await context.close();
  });

  test("the calendar moves one end of the window and never empties it", async () => {
    const { context, page } = await openAnalytics({
      tasks: [task("a", "A", { date: "2026-02-03", totalFocusTime: 3600 }), task("b", "B", { totalFocusTime: 60 })],
    });
    await overall(page);
    await period(page, "Custom Range");
    assert.equal((await picker(page).textContent()).trim(), "Today");
    await picker(page).click();
    const day = (n) => page.locator(`button[data-day="2026-02-${String(n).padStart(2, "0")}"]`);
    await page.getByText("February 2026").waitFor();

    await day(10).click(); // the one day of the window: nothing changes
    assert.equal((await picker(page).textContent()).trim(), "Today");
    await day(3).click(); // before the start: the window runs from it
    assert.equal((await picker(page).textContent()).trim(), "3 Feb 2026 – Today");
    assert.equal((await tiles(page))[0][1], "01:01:00");
    await day(5).click(); // after the start: the end moves
    assert.equal((await picker(page).textContent()).trim(), "3 Feb 2026 – 5 Feb 2026");
    assert.equal((await tiles(page))[0][1], "01:00:00");
    await day(5).click(); // the end: the window collapses onto it
    assert.equal((await picker(page).textContent()).trim(), "5 Feb 2026");
    await day(2).click();
    await day(2).click(); // the start: the window collapses onto it
    assert.equal((await picker(page).textContent()).trim(), "2 Feb 2026");

    // Closed and opened again, the calendar shows the current month, not the window's.
    await page.locator("[data-slot=popover-content] button[data-tooltip='Previous month']").click();
    await page.getByText("January 2026").waitFor();
    await page.keyboard.press("Escape");
    await page.locator("[data-slot=popover-content]").waitFor({ state: "detached" });
    await picker(page).click();
    await page.getByText("February 2026").waitFor();
    await context.close();
  });

  test("tiles stack in one column below 640 px", async () => {
    const { context, page } = await openAnalytics({ viewport: { width: 600, height: 800 } });
    const lefts = await page
      .locator("[data-slot=stat-tile]")
      .evaluateAll((all) => all.map((t) => t.getBoundingClientRect().left));
    assert.equal(new Set(lefts).size, 1);
    await context.close();
  });
});

describe("a still tab asks for no frames", () => {
  const overall = (page) => page.getByRole("tab", { name: "Overall Analytics" }).click();

  // Counts the page's requests for animation frames from the start.
  const countFrames = () => {
    window.__frameRequests = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      window.__frameRequests += 1;
      return request(callback);
    };
  };
  const framesDuring = async (page, ms) => {
    const before = await page.evaluate(() => window.__frameRequests);
    await page.waitForTimeout(ms);
    return (await page.evaluate(() => window.__frameRequests)) - before;
  };

  test("with nothing running, neither section animates once drawn", async () => {
    const opened = await openTasks(suite.browser, suite.server, { tasks: [] });
    await opened.context.addInitScript(countFrames);
    await opened.page.reload();
    const { context, page } = opened;
    await page.getByRole("tab", { name: "Analytics" }).click();
    await page.getByRole("button", { name: "Load sample data" }).click();
    for (const show of [async () => {}, overall]) {
      await show(page);
      // The bars grow and the controls settle in well under a second.
      await page.waitForTimeout(1200);
      assert.equal(await framesDuring(page, 1000), 0);
      assert.deepEqual(
        await page.evaluate(() =>
          document.getAnimations().map((a) => /** @type {CSSAnimation} */ (a).animationName ?? ""),
        ),
        [],
      );
    }
    await context.close();
  });

  test("a running task's ticks leave its day's bar as drawn; the tooltip's exact time still steps", async () => {
    const { context, page } = await openAnalyticsRunning();
    await overall(page);
    const chart = page.locator("[data-slot=chart]").first();
    const bar = chart.locator(".recharts-bar-rectangle path");
    await bar.waitFor();
    await page.clock.runFor(1500);
    // One hour of time: the drawn hundredths of an hour stay 1.00 for the next few seconds.
    await chart.evaluate((element) => {
      window.__chartChanges = 0;
      new MutationObserver((records) => (window.__chartChanges += records.length)).observe(element, {
        subtree: true,
        childList: true,
        attributes: true,
        characterData: true,
      });
    });
    const total = () => page.locator("[data-slot=stat-tile] > :last-child").first().textContent();
    const before = await total();
    await page.clock.runFor(3000);
    assert.notEqual(await total(), before);
    assert.equal(await page.evaluate(() => window.__chartChanges), 0);

    await bar.hover();
    const tooltip = page.locator("[data-slot=chart-tooltip]");
    assert.equal(await tooltip.textContent(), `10 Feb${await total()}`);
    await page.clock.runFor(2000);
    assert.equal(await tooltip.textContent(), `10 Feb${await total()}`);
    await context.close();
  });
});

describe("analytics for assistive technology", () => {
  const overall = (page) => page.getByRole("tab", { name: "Overall Analytics" }).click();
  const period = (page, name) => page.locator("[data-slot=period-switch]").getByRole("button", { name }).click();
  const picker = (page) => page.locator("[data-slot=popover-trigger]");

  test("charts are named and ring when focused; tooltips go when the pointer leaves the window or it loses focus", async () => {
    const { context, page } = await openAnalytics({ tasks: [task("a", "A", { totalFocusTime: 3600 })] });
    await overall(page);
    const surfaces = page.locator("[data-slot=chart] svg.recharts-surface");
    assert.deepEqual(await surfaces.evaluateAll((all) => all.map((svg) => svg.getAttribute("aria-label"))), [
      "Daily Time Spent, bar chart",
      "Daily Tasks, bar chart",
    ]);
    // The header's last control is the export button; the first chart follows it.
    await page.getByRole("button", { name: "Export…" }).focus();
    await page.keyboard.press("Tab");
    const ring = await surfaces.first().evaluate((svg) => {
      const style = getComputedStyle(svg);
      return [document.activeElement === svg, style.outlineStyle, style.outlineWidth];
    });
    assert.deepEqual(ring, [true, "solid", "3px"]);

    const [timeChart, tasksChart] = await page.locator("[data-slot=chart]").all();
    const shown = (chart) => chart.locator("[data-slot=chart-tooltip]").count();
    for (const goAway of [
      () => page.evaluate(() => document.dispatchEvent(new MouseEvent("mouseout", { bubbles: true }))),
      () => page.evaluate(() => window.dispatchEvent(new Event("blur"))),
    ]) {
      await tasksChart.locator(".recharts-bar-rectangle").first().hover();
      await tasksChart.locator("[data-slot=chart-tooltip]").waitFor();
      await goAway();
      await page.waitForFunction(() => !document.querySelector("[data-slot=chart-tooltip]"));
    }
    // The pointer comes back onto the other chart: one tooltip, not two.
    await timeChart.locator(".recharts-bar-rectangle").first().hover();
    await timeChart.locator("[data-slot=chart-tooltip]").waitFor();
    assert.equal(await shown(tasksChart), 0);
    await context.close();
  });

  test("the range picker's panel is named, its days begin with their number, and the bar reads no stray text", async () => {
    const { context, page } = await openAnalytics({ tasks: [] });
    assert.equal(
      await page.getByRole("progressbar", { name: "Daily time utilization" }).innerText(),
      "Daily time utilization\n0%",
    );
    await overall(page);
    await period(page, "Custom Range");
    await picker(page).click();
    const panel = page.getByRole("dialog", { name: "Choose date range" });
    await panel.waitFor();
    const names = await panel
      .locator("button[data-day]")
      .evaluateAll((days) => days.map((day) => [day.textContent, day.getAttribute("aria-label")]));
    for (const [shown, name] of names) assert.ok(name.startsWith(`${shown} `), `${shown}: ${name}`);
    assert.ok(
      names.some(([, name]) => name === "10 February 2026, Tuesday, today, selected"),
      String(names),
    );
    await context.close();
  });
});
