// Keyboard-only flows: after a rename, a check-off or a delete the focus lands
// on the natural next control instead of falling to the page's body, in both
// windows; Escape hides the popup unless a dialog or a field takes it.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { commands, newContext, servedPage } from "./harness.mjs";
import { NOW, openTasks, task } from "./tasks-fixture.mjs";

const suite = servedPage();

const three = [task("a", "Alpha"), task("b", "Bravo"), task("c", "Charlie")];

/** What holds the focus, by its accessible name where it has one. */
const focused = (page) =>
  page.evaluate(() => {
    const active = document.activeElement;
    if (!active || active === document.body) return "body";
    return active.getAttribute("aria-label") ?? active.getAttribute("role") ?? active.tagName.toLowerCase();
  });

async function openPopup(tasks) {
  const context = await newContext(suite.browser, { viewport: { width: 320, height: 400 } });
  await context.addInitScript((seed) => localStorage.setItem("vorla-tasks", JSON.stringify(seed)), tasks);
  const page = await context.newPage();
  await page.clock.setFixedTime(NOW);
  await page.goto(suite.server.url + "?mode=popup");
  await page.waitForSelector("[data-slot=popup-card]");
  return { context, page };
}

/** Focuses a control by name and works it from the keyboard, as a user would after tabbing to it. */
async function press(page, name, key = "Enter") {
  await page.getByRole(/^Mark /.test(name) ? "checkbox" : "button", { name, exact: true }).focus();
  await page.keyboard.press(key);
}

async function confirmDelete(page) {
  await page.getByRole("alertdialog").waitFor();
  await page.getByRole("button", { name: "Yes, Delete" }).focus();
  await page.keyboard.press("Enter");
  await page.getByRole("alertdialog").waitFor({ state: "detached" });
}

const flows = {
  renameSaved: async (page) => {
    await press(page, "Rename Bravo");
    await page.keyboard.type(" two");
    await page.keyboard.press("Enter");
  },
  renameCancelled: async (page) => {
    await press(page, "Rename Bravo");
    await page.keyboard.press("Escape");
  },
  checkOffMiddle: (page) => press(page, "Mark Bravo as completed", "Space"),
  checkOffLast: (page) => press(page, "Mark Charlie as completed", "Space"),
  deleteMiddle: async (page) => {
    await press(page, "Delete Bravo");
    await confirmDelete(page);
  },
  deleteLast: async (page) => {
    await press(page, "Delete Charlie");
    await confirmDelete(page);
  },
};

describe("focus after a row's action", () => {
  const cases = [
    ["main", "renameSaved", three, "Rename Bravo two"],
    ["main", "renameCancelled", three, "Rename Bravo"],
    ["main", "checkOffMiddle", three, "Mark Charlie as completed"],
    ["main", "checkOffLast", three, "Mark Bravo as completed"],
    ["main", "checkOffLast", [task("c", "Charlie")], "Task name"],
    ["main", "deleteMiddle", three, "Delete Charlie"],
    ["main", "deleteLast", [task("c", "Charlie")], "Task name"],
    ["popup", "renameSaved", three, "Rename Bravo two"],
    ["popup", "checkOffMiddle", three, "Mark Charlie as completed"],
    ["popup", "deleteMiddle", three, "Delete Charlie"],
    ["popup", "deleteLast", three, "Delete Bravo"],
    ["popup", "checkOffLast", [task("c", "Charlie")], "Task name"],
  ];
  for (const [window, flow, tasks, expected] of cases) {
    test(`${window}: ${flow} with ${tasks.length} rows puts the focus on ${expected}`, async () => {
      const { context, page } =
        window === "main" ? await openTasks(suite.browser, suite.server, { tasks }) : await openPopup(tasks);
      await flows[flow](page);
      await page
        .waitForFunction((name) => document.activeElement?.getAttribute("aria-label") === name, expected, {
          timeout: 3000,
        })
        .catch(() => {});
      assert.equal(await focused(page), expected);
      await context.close();
    });
  }

  test("un-checking the only completed task focuses the Completed panel", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, {
      tasks: [task("d", "Done", { completed: true })],
    });
    await page.getByRole("tab", { name: /^Completed/ }).click();
    await press(page, "Mark Done as pending", "Space");
    await page.waitForFunction(() => document.activeElement?.getAttribute("role") === "tabpanel");
    assert.match(await page.evaluate(() => document.activeElement.textContent), /No completed tasks for Today/);
    await context.close();
  });

  test("a click elsewhere is not undone by the next change of the list", async () => {
    const { context, page } = await openTasks(suite.browser, suite.server, { tasks: three });
    await page.getByRole("checkbox", { name: "Mark Alpha as completed" }).focus();
    await page.mouse.click(5, 590);
    assert.equal(await focused(page), "body");
    await page.getByRole("button", { name: "Play timer for Bravo" }).evaluate((button) => button.click());
    await page.waitForTimeout(1200);
    assert.equal(await focused(page), "body");
    await context.close();
  });
});

describe("Escape in the popup", () => {
  const closes = async (page) => (await commands(page)).filter((sent) => sent.command === "close_popup_window").length;

  test("hides the popup through the native command", async () => {
    const { context, page } = await openPopup(three);
    await page.getByRole("textbox", { name: "Task name" }).focus();
    await page.keyboard.press("Escape");
    assert.equal(await closes(page), 1);
    await context.close();
  });

  test("closes only the delete dialog while one is open, and only cancels a rename in the editor", async () => {
    const { context, page } = await openPopup(three);
    await press(page, "Delete Alpha");
    await page.getByRole("alertdialog").waitFor();
    await page.keyboard.press("Escape");
    await page.getByRole("alertdialog").waitFor({ state: "detached" });
    await press(page, "Rename Bravo");
    await page.keyboard.press("Escape");
    assert.equal(await focused(page), "Rename Bravo");
    assert.equal(await closes(page), 0);
    await page.keyboard.press("Escape");
    assert.equal(await closes(page), 1);
    await context.close();
  });
});
