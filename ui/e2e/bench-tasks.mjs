// Benchmark of the Tasks tab (run by hand, not a test):
//   cd ui && npx vite build && node e2e/bench-tasks.mjs
// 1. Clock tick with 200 tasks on the selected date, one running: the page's
//    work per tick from a Chromium performance trace, and the DOM nodes a
//    tick changes (MutationObserver).
// 2. 20,000 stored tasks: time from a date change, and from adding a task,
//    to the next painted frame.
// Stored tasks are short (6-character names, one focus interval) so that
// 20,000 of them fit WebKit's 5 MB localStorage quota, as in the app.
import { launchBrowser, startServer } from "./harness.mjs";
import { fmt, makeTasks, median, openWith, ROUNDS, timeToPaint, traceTicks } from "./bench-common.mjs";

/** DOM nodes changed per tick, over a few ticks. */
async function mutationsPerTick(page) {
  return page.evaluate(async (ticks) => {
    const counts = [];
    let current = new Set();
    const observer = new MutationObserver((records) => {
      for (const record of records) current.add(record.target);
    });
    observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
    const time = () => document.querySelector("[data-running] [data-slot=task-time]").textContent;
    for (let i = 0; i < ticks; i += 1) {
      const before = time();
      while (time() === before) await new Promise((resolve) => setTimeout(resolve, 20));
      await new Promise((resolve) => setTimeout(resolve, 100));
      counts.push(
        [...current].map((node) =>
          node.nodeType === 3 ? `#text in ${node.parentElement.dataset.slot}` : (node.dataset?.slot ?? node.nodeName),
        ),
      );
      current = new Set();
    }
    observer.disconnect();
    return counts;
  }, 5);
}

async function dateAndAdd(browser, server, tasks) {
  const { context, page } = await openWith(browser, server, tasks);
  await page.waitForTimeout(1000);
  const dateChange = [];
  for (let i = 0; i < ROUNDS; i += 1) {
    const label = i % 2 === 0 ? "Yesterday" : "Today";
    dateChange.push(
      await timeToPaint(
        page,
        `[...document.querySelectorAll("[data-slot=date-navigator] button")].find((b) => b.textContent === "${label}").click();`,
      ),
    );
    // Let the lists' leave and enter finish before the next change.
    await page.waitForTimeout(700);
  }
  const adding = [];
  for (let i = 0; i < ROUNDS; i += 1) {
    adding.push(
      await timeToPaint(
        page,
        `const input = document.querySelector("[aria-label='Task name']");
         Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, "Bench ${i}");
         input.dispatchEvent(new Event("input", { bubbles: true }));
         input.form.requestSubmit();`,
      ),
    );
    await page.waitForTimeout(500);
  }
  const added = await page.locator("[data-slot=task-name]", { hasText: /^Bench / }).count();
  if (added !== ROUNDS) throw new Error(`expected ${ROUNDS} added rows, found ${added}`);
  await context.close();
  return { dateChange, adding };
}

const server = await startServer();
const browser = await launchBrowser();
try {
  for (const [label, days, perDay] of [
    ["200 tasks on the date, 200 stored", 1, 200],
    ["200 tasks on the date, 20,000 stored", 100, 200],
  ]) {
    const { context, page, size } = await openWith(browser, server, makeTasks(days, perDay));
    await page.waitForTimeout(1500);
    const ticks = await traceTicks(page);
    const mutations = await mutationsPerTick(page);
    console.log(`\n${label} (${size.toLocaleString("en")} characters stored), ${ticks.length} ticks:`);
    console.log(
      `  tick task (all script incl. microtasks): median ${fmt(median(ticks.map((t) => t.task)))}, max ${fmt(Math.max(...ticks.map((t) => t.task)))}`,
    );
    console.log(`  timer callback alone: median ${fmt(median(ticks.map((t) => t.timer)))}`);
    console.log(`  style+layout+paint of the frame after: median ${fmt(median(ticks.map((t) => t.rendering)))}`);
    console.log(`  DOM nodes changed per tick: ${JSON.stringify(mutations)}`);
    await context.close();
  }

  for (const [label, days, perDay] of [
    ["20,000 stored, 200 per date", 100, 200],
    ["20,000 stored, 20 per date", 1000, 20],
  ]) {
    const { dateChange, adding } = await dateAndAdd(browser, server, makeTasks(days, perDay));
    console.log(`\n${label} (${ROUNDS} rounds each):`);
    console.log(
      `  date change to painted frame: median ${fmt(median(dateChange))}, max ${fmt(Math.max(...dateChange))}`,
    );
    console.log(`  add a task to painted frame: median ${fmt(median(adding))}, max ${fmt(Math.max(...adding))}`);
  }
} finally {
  await browser.close();
  server.close();
}
