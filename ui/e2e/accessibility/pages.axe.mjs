// The accessibility layer: axe-core run over the page's main states in both
// themes. Any violation of serious or critical impact fails, except colour
// contrast that comes from the fixed token values themselves (listed below,
// each with its measured ratio, so that any other contrast failure still fails).
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { newContext, servedPage } from "../harness.mjs";
import { NOW, openTasks, task, YESTERDAY } from "../tasks-fixture.mjs";

const suite = servedPage();
const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

/**
 * Contrast below 4.5:1 that the design tokens fix: text colour, background
 * colour (as axe reports them, hex) and the ratio axe measured. A failure
 * matches an entry only with the same text colour, a background within 2 per
 * channel (a translucent fill over the card rounds either way) and a ratio
 * within 0.02.
 */
export const KNOWN_CONTRAST = [
  // Light theme only; the dark theme has none.
  // --muted-foreground on --muted: inactive tabs, the Today/Yesterday pill, the period switch.
  { fgColor: "#737373", bgColor: "#f5f5f5", ratio: 4.34 },
  // Emerald 600 running time on the running row's fill (emerald 500 at 10 % over --card).
  { fgColor: "#009966", bgColor: "#e6f8f2", ratio: 3.31 },
  // --muted-foreground time of the popup's running row on that fill (measured 4.29 and 4.3).
  { fgColor: "#737373", bgColor: "#e6f8f2", ratio: 4.3 },
  // Emerald 600 "Running" badge on emerald 500 at 15 %.
  { fgColor: "#009966", bgColor: "#d9f5eb", ratio: 3.16 },
  // --destructive on --destructive at 10 % over --background: "Yes, Delete" and "Yes, Clear All".
  { fgColor: "#e7000b", bgColor: "#fde6e7", ratio: 4 },
  // Amber 600 warning line of a name field on --background.
  { fgColor: "#e17100", bgColor: "#ffffff", ratio: 3.19 },
];

const tasks = [
  task("run", "Write report", {
    isRunning: true,
    startedAt: NOW.getTime() - 65_000,
    totalFocusTime: 600,
    estimateSeconds: 3600,
  }),
  task("b", "Plan the week", { totalFocusTime: 1200, estimateSeconds: 900 }),
  task("done", "Send invoices", { completed: true, totalFocusTime: 1800 }),
  task("old", "Call the bank", { date: YESTERDAY, completed: true, totalFocusTime: 3600 }),
  task("late", "Call the plumber", { date: YESTERDAY }),
  task("again", "Plan the week", { date: YESTERDAY, totalFocusTime: 60 }),
];

const click = (page, role, name) => page.getByRole(role, { name }).click();
const escape = async (page, role, name) => {
  await page.keyboard.press("Escape");
  await page.getByRole(role, { name }).waitFor({ state: "detached" });
};

/**
 * The states checked, in the order one window goes through them: how to
 * reach each from the one before, and how to leave it for the next.
 */
const MAIN_STATES = [
  { name: "Tasks with a running task", enter: async () => {}, leave: async () => {} },
  {
    name: "Today with a timer running on another date",
    enter: async (page) => {
      await page.locator("[data-slot=date-navigator] button", { hasText: /^Yesterday$/ }).click();
      const field = page.getByPlaceholder("Add a task for Yesterday...");
      await field.fill("Retro notes");
      await field.press("Enter");
      await click(page, "button", "Play timer for Retro notes");
      await page.locator("[data-slot=date-navigator] button", { hasText: /^Today$/ }).click();
      await page.locator("[data-slot=running-elsewhere]").waitFor();
    },
    leave: async () => {},
  },
  {
    name: "the unfinished tasks of earlier days listed, one left for a name today has",
    enter: async (page) => {
      await click(page, "button", "Show");
      await click(page, "button", "Move to today");
      await page.locator("[data-slot=unfinished-notice] [data-slot=field-warning]").waitFor();
    },
    leave: async (page) => {
      await click(page, "button", "Undo");
      await page.getByText("2 unfinished from earlier days").waitFor();
    },
  },
  {
    name: "an earlier day's row menu with the move to today unavailable",
    enter: async (page) => {
      await page.locator("[data-slot=date-navigator] button", { hasText: /^Yesterday$/ }).click();
      await page.locator("[data-slot=pending-list][data-exiting]").waitFor({ state: "detached" });
      await click(page, "button", "More actions for Plan the week");
      await page.getByRole("menu").waitFor();
    },
    leave: async (page) => {
      await escape(page, "menu");
      await page.locator("[data-slot=date-navigator] button", { hasText: /^Today$/ }).click();
      await page.locator("[data-slot=pending-list][data-exiting]").waitFor({ state: "detached" });
    },
  },
  {
    name: "the delete dialog",
    enter: async (page) => {
      await click(page, "button", "Delete Plan the week");
      await page.getByRole("alertdialog").waitFor();
    },
    leave: (page) => escape(page, "alertdialog"),
  },
  {
    name: "the clear-all dialog",
    enter: async (page) => {
      await click(page, "button", "Clear all data");
      await page.getByRole("alertdialog").waitFor();
    },
    leave: (page) => escape(page, "alertdialog"),
  },
  {
    name: "the header menu",
    enter: async (page) => {
      await click(page, "button", "More options");
      await page.getByRole("menuitemcheckbox", { name: "Global shortcuts" }).waitFor();
    },
    leave: (page) => escape(page, "menu"),
  },
  {
    name: "the add form's repeat choice with a day chosen",
    enter: async (page) => {
      await click(page, "button", "Repeat: Does not repeat");
      await click(page, "menuitemcheckbox", "Monday");
      await page.getByRole("button", { name: "Repeat: Monday" }).waitFor();
    },
    leave: (page) => escape(page, "menu"),
  },
  {
    name: "the export dialog",
    enter: async (page) => {
      await click(page, "button", "More options");
      await click(page, "menuitem", "Export…");
      await page.getByRole("dialog", { name: "Export tasks" }).waitFor();
    },
    leave: (page) => escape(page, "dialog", "Export tasks"),
  },
  {
    name: "the undo toast after a delete",
    enter: async (page) => {
      await click(page, "button", "Delete Plan the week");
      await click(page, "button", "Yes, Delete");
      await page.locator("[data-slot=toast]").waitFor();
    },
    leave: async (page) => {
      await click(page, "button", "Undo");
      await page.getByText("Plan the week").waitFor();
    },
  },
  {
    name: "the calendar panel",
    enter: async (page) => {
      await click(page, "button", "Choose date from calendar");
      await page.getByRole("dialog", { name: "Calendar" }).waitFor();
    },
    leave: (page) => escape(page, "dialog", "Calendar"),
  },
  {
    name: "the completed list with a rename editor and its warning",
    enter: async (page) => {
      await page.getByRole("tab", { name: /^Completed/ }).click();
      await click(page, "button", "Rename Send invoices");
      await page.keyboard.press("Control+A");
      await page.keyboard.press("Delete");
      await page.keyboard.press("Enter");
      await page.getByRole("alert").waitFor();
    },
    leave: (page) => page.keyboard.press("Escape"),
  },
  {
    name: "a row's estimate editor with its warning",
    enter: async (page) => {
      await page.getByRole("tab", { name: /^Pending/ }).click();
      await click(page, "button", "Set estimate for Plan the week");
      await page.keyboard.type("soon");
      await page.keyboard.press("Enter");
      await page.getByRole("alert").waitFor();
    },
    leave: (page) => page.keyboard.press("Escape"),
  },
  {
    name: "the header menu with a daily goal chosen",
    enter: async (page) => {
      await click(page, "button", "More options");
      await click(page, "menuitemradio", "6 hours a day");
      await page.getByRole("menuitemradio", { name: "6 hours a day", checked: true }).waitFor();
    },
    leave: async (page) => {
      if ((await page.getByRole("menu").count()) > 0) await escape(page, "menu");
    },
  },
  {
    name: "the header menu with the sync folder chosen",
    enter: async (page) => {
      await click(page, "button", "More options");
      await click(page, "menuitem", "Sync folder…");
      await click(page, "button", "More options");
      await page.getByRole("menuitem", { name: "Stop syncing…" }).waitFor();
      await page
        .locator("[data-slot=sync-status]")
        .getByText(/^Synced/)
        .waitFor();
    },
    leave: (page) => escape(page, "menu"),
  },
  {
    name: "the device name dialog",
    enter: async (page) => {
      await click(page, "button", "More options");
      await click(page, "menuitem", "Device name: desk…");
      await page.getByRole("dialog", { name: "This device's name" }).waitFor();
    },
    leave: (page) => escape(page, "dialog", "This device's name"),
  },
  {
    name: "the stop-syncing dialog",
    enter: async (page) => {
      await click(page, "button", "More options");
      await click(page, "menuitem", "Stop syncing…");
      await page.getByRole("alertdialog").waitFor();
    },
    leave: (page) => escape(page, "alertdialog"),
  },
  {
    name: "the daily goal's dialog with its warning",
    enter: async (page) => {
      await click(page, "button", "More options");
      await click(page, "menuitem", "Other hours…");
      await page.getByRole("textbox", { name: "Hours a day" }).fill("lots");
      await page.keyboard.press("Enter");
      await page.getByRole("alert").waitFor();
    },
    leave: (page) => escape(page, "dialog", "Daily goal"),
  },
  {
    name: "Today's Summary",
    enter: async (page) => {
      await click(page, "tab", "Analytics");
      await page.locator("[data-slot=utilization-card]").waitFor();
      await page.locator("[data-slot=goal-card]").waitFor();
    },
    leave: async () => {},
  },
  {
    name: "the load-sample dialog",
    enter: async (page) => {
      await click(page, "button", "Load sample data");
      await page.getByRole("alertdialog").waitFor();
    },
    leave: (page) => escape(page, "alertdialog"),
  },
  {
    name: "Overall Analytics with the range picker open",
    enter: async (page) => {
      await click(page, "tab", "Overall Analytics");
      await click(page, "button", "Last 7 Days");
      await click(page, "button", "Custom Range");
      await page.locator("[data-slot=popover-trigger]").click();
      await page.getByRole("dialog", { name: "Choose date range" }).waitFor();
    },
    leave: async () => {},
  },
];

const POPUP_STATES = [
  { name: "the popup, with unfinished tasks of earlier days", enter: async () => {}, leave: async () => {} },
  {
    name: "the popup with more tasks than rows and a task added out of sight",
    enter: async (page) => {
      const field = page.getByPlaceholder("Add a task for Today...");
      for (const name of ["One", "Two", "Three", "Four"]) {
        await field.fill(name);
        await field.press("Enter");
      }
      await page.locator("[data-slot=popup-more-line]").waitFor();
    },
    leave: async () => {},
  },
  {
    name: "the popup's row menu on a repeating task",
    enter: async (page) => {
      await click(page, "button", "More actions for Plan the week");
      await click(page, "menuitemradio", "Every day");
      await page.locator("[data-slot=compact-task-row] [data-slot=repeat-mark]").waitFor();
    },
    leave: (page) => escape(page, "menu"),
  },
  {
    name: "the popup's delete dialog",
    enter: async (page) => {
      await click(page, "button", "Delete Plan the week");
      await page.getByRole("alertdialog").waitFor();
      // The pointer left where it clicked can rest on the dialog's button, which axe would measure hovered.
      await page.mouse.move(0, 0);
    },
    leave: async () => {},
  },
];

async function openWindow(popup, theme) {
  if (!popup) return openTasks(suite.browser, suite.server, { tasks, theme });
  const context = await newContext(suite.browser, { viewport: { width: 320, height: 400 } });
  await context.addInitScript(
    ({ seed, choice }) => {
      localStorage.setItem("vorla-tasks", JSON.stringify(seed));
      localStorage.setItem("vorla-theme", choice);
    },
    { seed: tasks, choice: theme },
  );
  const page = await context.newPage();
  await page.clock.setFixedTime(NOW);
  await page.goto(suite.server.url + "?mode=popup");
  await page.waitForSelector("[data-slot=popup-card]");
  return { context, page };
}

/** axe's serious and critical findings, each node with what it needs to be told apart. */
async function findings(page) {
  // Evaluated rather than added as a script tag: the page's content-security
  // policy refuses inline scripts, and axe is the test's, not the page's.
  if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(await readFile(axePath, "utf8"));
  // Transitions finished, so that colours are measured as they rest.
  // One cancelled on the way (its element went) rejects, and has nothing left to measure.
  await page.evaluate(() =>
    Promise.all(document.getAnimations().map((animation) => animation.finished.catch(() => undefined))),
  );
  const { violations } = await page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] }));
  return violations
    .filter((violation) => violation.impact === "serious" || violation.impact === "critical")
    .flatMap((violation) =>
      violation.nodes.map((node) => {
        const data = node.any[0]?.data ?? {};
        return {
          rule: violation.id,
          target: node.target.join(" "),
          fgColor: data.fgColor,
          bgColor: data.bgColor,
          ratio: data.contrastRatio,
          summary: node.failureSummary,
        };
      }),
    );
}

const channels = (hex) => [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));
const near = (a, b) => typeof b === "string" && channels(a).every((value, i) => Math.abs(value - channels(b)[i]) <= 2);

const isKnown = (finding) =>
  finding.rule === "color-contrast" &&
  KNOWN_CONTRAST.some(
    (known) =>
      known.fgColor === finding.fgColor &&
      near(known.bgColor, finding.bgColor) &&
      Math.abs(known.ratio - finding.ratio) <= 0.02,
  );

// One window goes through its states (opening a page and loading axe are the slow part).
for (const theme of ["light", "dark"]) {
  describe(`axe in the ${theme} theme`, () => {
    for (const [window, states] of /** @type {const} */ ([
      ["main window", MAIN_STATES],
      ["popup", POPUP_STATES],
    ])) {
      test(window, async (t) => {
        const { context, page } = await openWindow(states === POPUP_STATES, theme);
        for (const state of states) {
          await state.enter(page);
          await t.test(state.name, async () => {
            const unknown = (await findings(page)).filter((finding) => !isKnown(finding));
            assert.deepEqual(unknown, [], JSON.stringify(unknown, null, 2));
          });
          await state.leave(page);
        }
        await context.close();
      });
    }
  });
}
