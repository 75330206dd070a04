// Benchmark of the Tasks tab (run by hand, not a test):
//   cd ui && npx vite build && node e2e/bench-tasks.mjs
// 1. Clock tick with 200 tasks on the selected date, one running: the page's
//    work per tick from a Chromium performance trace, and the DOM nodes a
//    tick changes (MutationObserver).
// 2. 20,000 stored tasks: time from a date change, and from adding a task,
//    to the next painted frame.
// Stored tasks are short (6-character names, one focus interval) so that
// 20,000 of them fit WebKit's 5 MB localStorage quota, as in the app.
import { launchBrowser, newContext, startServer } from "./harness.mjs";

const DAY_MS = 86_400_000;
// The real clock: the store ticks on real timers here.
const NOW = Date.now();
const TICKS = 20;
const ROUNDS = 15;

function key(ms) {
  const d = new Date(ms);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
}

/** `perDay` tasks on each of `days` dates ending today; the first of today runs. */
function makeTasks(days, perDay) {
  const tasks = [];
  for (let day = 0; day < days; day += 1) {
    const date = key(NOW - day * DAY_MS);
    for (let i = 0; i < perDay; i += 1) {
      const running = day === 0 && i === 0;
      const start = NOW - day * DAY_MS - 3_600_000;
      tasks.push({
        id: `t${day}-${i}`,
        name: `T${String(day * perDay + i).padStart(5, "0")}`,
        date,
        completed: i % 4 === 3,
        totalFocusTime: 600,
        isRunning: running,
        startedAt: running ? Date.now() - 5_000 : null,
        focusIntervals: [{ start, end: start + 600_000 }],
      });
    }
  }
  return tasks;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const fmt = (ms) => `${ms.toFixed(2)} ms`;

async function openWith(browser, server, tasks) {
  const context = await newContext(browser);
  const text = JSON.stringify(tasks);
  await context.addInitScript((stored) => {
    if (!sessionStorage.getItem("bench-seeded")) {
      localStorage.setItem("vorla-tasks", stored);
      sessionStorage.setItem("bench-seeded", "1");
    }
  }, text);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForSelector("[data-slot=pending-list]");
  return { context, page, size: text.length };
}

/** Per tick: the timer task's duration and the script inside it, from a trace. */
async function traceTicks(page) {
  const cdp = await page.context().newCDPSession(page);
  const events = [];
  cdp.on("Tracing.dataCollected", ({ value }) => events.push(...value));
  const done = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
  await cdp.send("Tracing.start", {
    traceConfig: { includedCategories: ["devtools.timeline", "disabled-by-default-devtools.timeline"] },
    transferMode: "ReportEvents",
  });
  await page.waitForTimeout(TICKS * 1000 + 200);
  await cdp.send("Tracing.end");
  await done;
  const timers = events.filter((event) => event.name === "TimerFire" && event.ph === "X");
  const tasks = events.filter((event) => event.name === "RunTask" && event.ph === "X");
  const frames = events.filter((event) => ["UpdateLayoutTree", "Layout", "Paint", "PrePaint"].includes(event.name) && event.ph === "X");
  const perTick = timers.map((timer) => {
    const task = tasks.find((t) => t.tid === timer.tid && t.ts <= timer.ts && t.ts + t.dur >= timer.ts + timer.dur);
    const after = frames.filter((f) => f.tid === timer.tid && f.ts > timer.ts && f.ts < timer.ts + 100_000);
    return {
      timer: timer.dur / 1000,
      task: (task?.dur ?? timer.dur) / 1000,
      rendering: after.reduce((sum, f) => sum + f.dur, 0) / 1000,
    };
  });
  return perTick;
}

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
      counts.push([...current].map((node) => (node.nodeType === 3 ? `#text in ${node.parentElement.dataset.slot}` : node.dataset?.slot ?? node.nodeName)));
      current = new Set();
    }
    observer.disconnect();
    return counts;
  }, 5);
}

/** Time from an action to the next painted frame, in the page. */
function timeToPaint(page, action) {
  return page.evaluate(async (source) => {
    const run = new Function(source);
    const start = performance.now();
    run();
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    return performance.now() - start;
  }, action);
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
    console.log(`  tick task (all script incl. microtasks): median ${fmt(median(ticks.map((t) => t.task)))}, max ${fmt(Math.max(...ticks.map((t) => t.task)))}`);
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
    console.log(`  date change to painted frame: median ${fmt(median(dateChange))}, max ${fmt(Math.max(...dateChange))}`);
    console.log(`  add a task to painted frame: median ${fmt(median(adding))}, max ${fmt(Math.max(...adding))}`);
  }
} finally {
  await browser.close();
  server.close();
}
