// Benchmark of the Analytics tab (run by hand, not a test):
//   cd ui && npx vite build && node e2e/bench-analytics.mjs
// 20,000 stored tasks, 200 on each of 100 dates, one of today's running:
// time from opening a section or setting a window to the next painted frame,
// and the page's work per clock tick while each view is shown.
import { launchBrowser, startServer } from "./harness.mjs";
import { fmt, makeTasks, median, openWith, ROUNDS, timeToPaint, traceTicks } from "./bench-common.mjs";

const click = (selector, text) =>
  `[...document.querySelectorAll(${JSON.stringify(selector)})].find((e) => e.textContent.trim() === ${JSON.stringify(text)}).click();`;

async function repeat(page, action, reset) {
  const times = [];
  for (let i = 0; i < ROUNDS; i += 1) {
    times.push(await timeToPaint(page, action));
    await page.waitForTimeout(300);
    await page.evaluate(reset);
    await page.waitForTimeout(300);
  }
  return times;
}

async function ticks(page, label) {
  await page.waitForTimeout(1500);
  const perTick = await traceTicks(page);
  console.log(
    `  tick while ${label}: median ${fmt(median(perTick.map((t) => t.task)))} script, ` +
      `${fmt(median(perTick.map((t) => t.rendering)))} style+layout+paint (${perTick.length} ticks)`,
  );
}

/** A 90-day window ending today: its first day picked on the calendar. */
async function ninetyDays(page) {
  const now = new Date();
  const first = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 89);
  const iso = `${first.getFullYear()}-${String(first.getMonth() + 1).padStart(2, "0")}-${String(first.getDate()).padStart(2, "0")}`;
  await page.locator("[data-slot=popover-trigger]").click();
  const monthsBack = now.getFullYear() * 12 + now.getMonth() - (first.getFullYear() * 12 + first.getMonth());
  for (let i = 0; i < monthsBack; i += 1)
    await page.locator("[data-slot=popover-content] button[data-tooltip='Previous month']").click();
  return timeToPaint(page, `document.querySelector('[data-slot=popover-content] button[data-day="${iso}"]').click();`);
}

const server = await startServer();
const browser = await launchBrowser();
try {
  const { context, page, size } = await openWith(browser, server, makeTasks(100, 200));
  console.log(`20,000 stored tasks (${size.toLocaleString("en")} characters), ${ROUNDS} rounds each:`);
  const open = await repeat(page, click("[role=tab]", "Analytics"), click("[role=tab]", "Tasks"));
  console.log(`  Tasks to Analytics (today's summary) to painted frame: median ${fmt(median(open))}`);
  await page.evaluate(click("[role=tab]", "Analytics"));
  await ticks(page, "today's summary shows");

  const overall = await repeat(page, click("[role=tab]", "Overall Analytics"), click("[role=tab]", "Today's Summary"));
  console.log(`  to Overall Analytics (one day, charts drawn) to painted frame: median ${fmt(median(overall))}`);
  await page.evaluate(click("[role=tab]", "Overall Analytics"));
  const week = await repeat(
    page,
    click("[data-slot=period-switch] button", "Last 7 Days"),
    click("[data-slot=period-switch] button", "Today"),
  );
  console.log(`  Today to Last 7 Days to painted frame: median ${fmt(median(week))}`);
  await page.evaluate(click("[data-slot=period-switch] button", "Last 7 Days"));
  await ticks(page, "the last 7 days show (today's task runs)");

  await page.evaluate(click("[data-slot=period-switch] button", "Custom Range"));
  console.log(`  a 90-day window picked to painted frame: ${fmt(await ninetyDays(page))}`);
  await page.keyboard.press("Escape");
  const days = await page.locator("[data-slot=chart]").first().locator(".recharts-bar-rectangle").count();
  console.log(`  bars drawn in the time chart: ${days}`);
  await ticks(page, "90 days show");
  await context.close();
} finally {
  await browser.close();
  server.close();
}
