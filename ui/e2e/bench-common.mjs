// What the page benchmarks share: generated task lists, a page opened on
// them, per-tick costs from a Chromium trace, and time to the next painted frame.
import { newContext } from "./harness.mjs";

const DAY_MS = 86_400_000;
// The real clock: the store ticks on real timers here.
const NOW = Date.now();
const TICKS = 20;
export const ROUNDS = 15;

function key(ms) {
  const d = new Date(ms);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, "0")}-${String(d.getDate()).padStart(2, "0")}`;
}

/** `perDay` tasks on each of `days` dates ending today; the first of today runs. */
export function makeTasks(days, perDay) {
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

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
export const fmt = (ms) => `${ms.toFixed(2)} ms`;

export async function openWith(browser, server, tasks) {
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
export async function traceTicks(page) {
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
  const frames = events.filter(
    (event) => ["UpdateLayoutTree", "Layout", "Paint", "PrePaint"].includes(event.name) && event.ph === "X",
  );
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

/** Time from an action to the next painted frame, in the page. */
export function timeToPaint(page, action) {
  return page.evaluate(async (source) => {
    const run = new Function(source);
    const start = performance.now();
    run();
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    return performance.now() - start;
  }, action);
}
