import { test } from "node:test";
import assert from "node:assert/strict";
import { commands, newContext, servedPage } from "./harness.mjs";
import { NOW, task, TODAY } from "./tasks-fixture.mjs";

const suite = servedPage();

// The shell's file commands, answered from `files`: what the open dialog
// "chooses", the backups, and whether saving fails.
const fileCommands = (files) => {
  const handler = window.webkit.messageHandlers.vorla;
  const inner = handler.postMessage.bind(handler);
  handler.postMessage = (message) => {
    const { command, args } = message;
    if (command === "open_import") return Promise.resolve(files.open);
    if (command === "list_backups") return Promise.resolve(files.backups.map(({ name, date }) => ({ name, date })));
    if (command === "read_backup") {
      const backup = files.backups.find((b) => b.name === args.name);
      return backup ? Promise.resolve(backup.text) : Promise.reject(new Error("No such backup."));
    }
    if (command === "save_export") {
      window.__commands.push(message);
      if (files.saveError) return Promise.reject(new Error(files.saveError));
      return Promise.resolve({ path: `/home/user/${args.suggestedName}` });
    }
    return inner(message);
  };
};

const seed = (tasks) => {
  if (!sessionStorage.getItem("seeded")) localStorage.setItem("vorla-tasks", JSON.stringify(tasks));
  sessionStorage.setItem("seeded", "1");
};

/** The main window (and, with `popup`, the popup beside it) over `tasks`, with the file commands. */
async function openApp(tasks, files = {}, { popup = false, theme = "light" } = {}) {
  const context = await newContext(suite.browser);
  await context.addInitScript(seed, tasks);
  await context.addInitScript((t) => localStorage.setItem("vorla-theme", t), theme);
  await context.addInitScript(fileCommands, { open: null, backups: [], saveError: null, ...files });
  const main = await context.newPage();
  await main.clock.setFixedTime(NOW);
  await main.goto(suite.server.url);
  await main.waitForSelector("[data-slot=task-list-view]");
  let popupPage = null;
  if (popup) {
    popupPage = await context.newPage();
    await popupPage.clock.setFixedTime(NOW);
    await popupPage.goto(suite.server.url + "?mode=popup");
    await popupPage.waitForSelector("[data-slot=popup-card]");
  }
  return { context, main, popup: popupPage };
}

async function chooseInMenu(page, item) {
  await page.getByRole("button", { name: "More options" }).click();
  await page.getByRole("menuitem", { name: item }).click();
}

const stored = (page) => page.evaluate(() => localStorage.getItem("vorla-tasks"));
const exportFile = (tasks) => JSON.stringify({ app: "Vorla", version: "0.1.0", exportedAt: "x", range: {}, tasks });

test("an import is previewed, merged by id, followed by the popup and undone exactly", async () => {
  const list = [task("a", "Alpha"), task("b", "Beta")];
  const file = [
    task("a", "Alpha"),
    task("b", "Beta renamed"),
    task("n", "New one", { isRunning: true, startedAt: NOW.getTime() - 60_000 }),
  ];
  const { context, main, popup } = await openApp(
    list,
    { open: { name: "old.json", text: exportFile(file) } },
    { popup: true },
  );
  const before = await stored(main);
  await chooseInMenu(main, "Import…");
  const dialog = main.locator("[data-dialog=import-preview]");
  await dialog.getByText("1 task will be added, 1 updated, 1 unchanged.").waitFor();
  assert.equal(await stored(main), before, "nothing changes before the yes");

  await dialog.getByRole("button", { name: "Import" }).click();
  await popup.getByText("New one").waitFor();
  await popup.getByText("Beta renamed").waitFor();
  const imported = JSON.parse(await stored(main));
  assert.deepEqual(
    imported.map((t) => [t.id, t.name, t.isRunning]),
    [
      ["a", "Alpha", false],
      ["b", "Beta renamed", false],
      ["n", "New one", false],
    ],
  );

  const toast = main.locator("[data-slot=toast-region][role=status]");
  await toast.getByText("Imported \u201Cold.json\u201D").waitFor();
  assert.equal(await popup.locator("[data-slot=toast]").count(), 0, "the toast shows where it happened");
  await toast.getByRole("button", { name: "Undo" }).click();
  await popup.getByText("Beta", { exact: true }).waitFor();
  assert.equal(await stored(main), before);
  assert.equal(await popup.getByText("New one").count(), 0);
  await context.close();
});

test("a timer running in an export arrives stopped with the time it ran until the export", async () => {
  const started = NOW.getTime() - 166_000;
  const file = [task("n", "Retro notes", { isRunning: true, startedAt: started, totalFocusTime: 10 })];
  const text = JSON.stringify({ ...JSON.parse(exportFile(file)), exportedAt: new Date(NOW).toISOString() });
  const { context, main } = await openApp([], { open: { name: "running.json", text } });
  await chooseInMenu(main, "Import…");
  const dialog = main.locator("[data-dialog=import-preview]");
  await dialog
    .getByText(/A timer running in the file arrives stopped, with the time it ran until the file was exported/)
    .waitFor();
  await dialog.getByRole("button", { name: "Import" }).click();
  await main.getByText("Imported \u201Crunning.json\u201D").waitFor();
  const [imported] = JSON.parse(await stored(main));
  assert.deepEqual(imported, {
    ...file[0],
    isRunning: false,
    startedAt: null,
    totalFocusTime: 176,
    focusIntervals: [{ start: started, end: NOW.getTime() }],
  });
  await context.close();
});

test("a file that is not valid is refused with its reason and changes nothing", async () => {
  const bad = JSON.stringify([task("a", "Alpha"), { id: "b", name: "No date" }]);
  const { context, main } = await openApp([task("a", "Alpha")], { open: { name: "bad.json", text: bad } });
  const before = await stored(main);
  await chooseInMenu(main, "Import…");
  const dialog = main.locator("[data-dialog=import-failure]");
  await dialog.getByText("Could not import \u201Cbad.json\u201D").waitFor();
  await dialog.getByText(/damaged or not in Vorla's format/).waitFor();
  await dialog.getByRole("button", { name: "Close" }).click();
  assert.equal(await stored(main), before);
  await context.close();
});

test("a delete offers undo: F6 reaches it from the keyboard, and it goes after about 8 seconds", async () => {
  const { context, main } = await openApp([task("a", "Write report"), task("b", "Read")]);
  await main.clock.install({ time: NOW });
  const before = await stored(main);
  const remove = async () => {
    await main.getByRole("button", { name: "Delete Write report" }).click();
    await main.getByRole("button", { name: "Yes, Delete" }).click();
    await main.getByText("Deleted \u201CWrite report\u201D").waitFor();
  };
  await remove();
  await main.keyboard.press("F6");
  assert.equal(await main.evaluate(() => document.activeElement?.textContent), "Undo");
  await main.keyboard.press("Enter");
  await main.getByText("Write report", { exact: true }).waitFor();
  assert.equal(await stored(main), before);

  await remove();
  await main.clock.runFor(7000);
  assert.equal(await main.locator("[data-slot=toast]").count(), 1);
  await main.clock.runFor(1500);
  await main.locator("[data-slot=toast]").waitFor({ state: "detached" });
  await context.close();
});

test("export saves the chosen format through the shell and says where; a failure says why", async () => {
  // Timed twice: two rows of the stretch CSV for one task.
  const stretches = [0, 1].map((i) => ({ start: Date.UTC(2025, 0, 1, 9 + i), end: Date.UTC(2025, 0, 1, 9 + i, 30) }));
  const old = task("b", "Old", { date: "2025-01-01", totalFocusTime: 3600, focusIntervals: stretches });
  const list = [task("a", "=Alpha", { date: TODAY }), old];
  const { context, main } = await openApp(list);
  await chooseInMenu(main, "Export…");
  const dialog = main.locator("[data-dialog=export]");
  await dialog.getByText("2 tasks with 2 focus stretches").waitFor();
  await dialog.getByRole("radio", { name: /totals per task and day/ }).click();
  await dialog.getByRole("radio", { name: "Last 7 days" }).click();
  await dialog.getByText("1 task with no focus stretches").waitFor();
  await dialog.getByRole("button", { name: "Export…" }).click();
  await dialog.getByText("/home/user/vorla-2026-02-04-to-2026-02-10-daily.csv").waitFor();
  const [saved] = (await commands(main)).filter((c) => c.command === "save_export");
  assert.equal(saved.args.kind, "csv");
  assert.equal(
    saved.args.text,
    "date,task,seconds,duration,completed,estimate_seconds\r\n2026-02-10,'=Alpha,0,00:00:00,false,\r\n",
  );
  await dialog.getByRole("button", { name: "Done" }).click();
  await context.close();

  const failing = await openApp(list, { saveError: "Could not write /x/y.csv: Permission denied" });
  await chooseInMenu(failing.main, "Export…");
  await failing.main.getByRole("button", { name: "Export…" }).click();
  await failing.main.getByRole("alert").getByText("Permission denied", { exact: false }).waitFor();
  await failing.context.close();
});

test("a backup is listed with its date and count, previewed and restored, and undone", async () => {
  const backup = { name: "tasks-2026-02-09.json", date: "2026-02-09" };
  const backups = [
    { ...backup, text: JSON.stringify({ revision: 4, tasks: [task("a", "Alpha"), task("gone", "Deleted since")] }) },
    { name: "tasks-2026-02-08.json", date: "2026-02-08", text: "{broken" },
  ];
  const { context, main } = await openApp([task("a", "Alpha")], { backups });
  const before = await stored(main);
  await chooseInMenu(main, "Restore from backup…");
  const dialog = main.locator("[data-dialog=restore]");
  await dialog.getByRole("radio", { name: /Yesterday · 2 tasks/ }).waitFor();
  assert.equal(await dialog.getByRole("radio", { name: /8 Feb 2026 · unreadable/ }).isDisabled(), true);
  await dialog.getByRole("button", { name: "Preview…" }).click();
  const preview = main.locator("[data-dialog=import-preview]");
  await preview.getByText("1 task will be added, 0 updated, 1 unchanged.").waitFor();
  await preview.getByRole("button", { name: "Restore" }).click();
  await main.getByText("Deleted since").waitFor();
  await main.getByText("Restored the backup of Yesterday").waitFor();
  await main.keyboard.press("Control+z");
  await main.getByText("Deleted since").waitFor({ state: "detached" });
  assert.equal(await stored(main), before);
  await context.close();
});
