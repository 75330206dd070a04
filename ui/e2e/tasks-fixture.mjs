// Shared set-up for the Tasks tab's page tests: a page opened on a fixed
// "today" (10 Feb 2026, 09:00) with a seeded task list, and a record of every
// write of the task list so that tests can count the store's changes.
import { makeTask } from "../testing/testTasks.mjs";
import { newContext } from "./harness.mjs";

export const TODAY = "2026-02-10";
export const YESTERDAY = "2026-02-09";
export const NOW = new Date(2026, 1, 10, 9, 0);

/** A stopped pending task of today with the given changes. */
export function task(id, name = id, changes = {}) {
  return makeTask({ id, name, date: TODAY, ...changes });
}

// Seeds storage once per context (not again on reload) and records writes.
const seedScript = ({ tasks, theme }) => {
  if (tasks !== null && !sessionStorage.getItem("vorla-test-seeded")) {
    localStorage.setItem("vorla-tasks", JSON.stringify(tasks));
    sessionStorage.setItem("vorla-test-seeded", "1");
  }
  if (theme) localStorage.setItem("vorla-theme", theme);
  window.__taskWrites = [];
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    if (key === "vorla-tasks") window.__taskWrites.push(JSON.parse(value));
    return setItem.call(this, key, value);
  };
};

/**
 * Opens the main window. `tasks` null keeps a fresh start (sample data).
 * `clock` "fixed" fixes the date only (timers and animation frames run);
 * "installed" fakes timers too, for tests that step the store's clock.
 * @param {import("playwright-core").Browser} browser
 * @param {{ url: string }} server
 * `idleSupport` false stands for a desktop that reports no inactivity.
 * @param {{ tasks?: object[] | string | null, theme?: string, clock?: "fixed" | "installed",
 *   viewport?: { width: number, height: number }, idleSupport?: boolean }} [options]
 */
export async function openTasks(
  browser,
  server,
  { tasks = null, theme = "light", clock = "fixed", viewport, idleSupport = true } = {},
) {
  const context = await newContext(browser, viewport ? { viewport } : {});
  await context.addInitScript(seedScript, { tasks, theme });
  await context.addInitScript((supported) => {
    window.__idleSupport = supported;
  }, idleSupport);
  const page = await context.newPage();
  if (clock === "installed") await page.clock.install({ time: NOW });
  else await page.clock.setFixedTime(NOW);
  await page.goto(server.url);
  await page.waitForSelector("[data-slot=task-list-view]");
  return { context, page };
}

/** The task lists written since the page opened (or since the last clearWrites). */
export function writes(page) {
  return page.evaluate(() => window.__taskWrites);
}

export function clearWrites(page) {
  return page.evaluate(() => {
    window.__taskWrites = [];
  });
}

export async function storedTasks(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem("vorla-tasks")));
}

/** Names of the rows in a list, top to bottom, leaving rows that are animating out. */
export function rowNames(page, list = "pending-list") {
  return page
    .locator(`[data-slot=${list}]:not([data-exiting]) > [data-slot=task-row]:not([data-exiting]) [data-slot=task-name]`)
    .allTextContents();
}
