import { test } from "node:test";
import assert from "node:assert/strict";
import { servedPage } from "./harness.mjs";
import { NOW, openTasks, task } from "./tasks-fixture.mjs";

const suite = servedPage();

// Another device's files, written here the way that device writes them (a
// checksum over the body, then the body), so the page reads them as its own kind.
function checksum(text) {
  let low = 0x811c9dc5;
  let high = 0x01000193 ^ 0x9e3779b9;
  for (let i = 0; i < text.length; i++) {
    const unit = text.charCodeAt(i);
    low = Math.imul(low ^ unit, 0x01000193);
    high = Math.imul(high ^ unit ^ (low >>> 16), 0x01000193);
  }
  const hex = (value) => (value >>> 0).toString(16).padStart(8, "0");
  return hex(high) + hex(low);
}

function file(device, name, body) {
  const text = JSON.stringify({ format: 1, device, ...body });
  return [`${device}/${name}`, `{"sum":"${checksum(text)}","body":${text}}`];
}

const LAPTOP = "laptopdevice0002";
const started = NOW.getTime() - 5 * 60_000;
/** The laptop added "Call the bank" and its timer has run it for five minutes. */
const laptopFiles = Object.fromEntries([
  file(LAPTOP, "device.json", { kind: "device", name: "Laptop" }),
  file(LAPTOP, "records-00000001.json", {
    kind: "records",
    seq: 1,
    records: [
      { kind: "add", t: [started - 1000, 0], task: "bank", name: "Call the bank", date: "2026-02-10", order: "U" },
      { kind: "start", t: [started, 0], task: "bank" },
    ],
  }),
]);

async function openSynced(files = {}, theme = "light") {
  const opened = await openTasks(suite.browser, suite.server, { tasks: [task("plan", "Plan the week")], theme });
  await opened.page.evaluate((laptop) => Object.assign(window.__syncFolder.files, laptop), files);
  return opened;
}

const openMenu = (page) => page.getByRole("button", { name: "More options" }).click();
const status = (page) => page.locator("[data-slot=sync-status]");

test("the menu turns sync on, shows its status and the device's name, and stops it after asking", async () => {
  const { context, page } = await openSynced();
  await openMenu(page);
  await page.getByRole("menuitem", { name: "Sync folder…" }).click();
  await openMenu(page);
  await status(page).getByText("Synced just now · 1 device").waitFor();
  // The first device writes its whole list as its first snapshot, and its name.
  const paths = await page.evaluate(() => Object.keys(window.__syncFolder.files).sort());
  assert.deepEqual(paths, ["pagedevice000001/device.json", "pagedevice000001/snapshot-00000001.json"]);

  await page.getByRole("menuitem", { name: "Device name: desk…" }).click();
  const field = page.getByRole("textbox", { name: "Device name" });
  await field.fill("  ");
  await page.getByRole("button", { name: "Save", disabled: true }).waitFor();
  await field.fill("Office");
  await page.keyboard.press("Enter");
  await openMenu(page);
  await page.getByRole("menuitem", { name: "Device name: Office…" }).waitFor();
  const name = await page.evaluate(() => window.__syncFolder.files["pagedevice000001/device.json"]);
  assert.match(name, /"name":"Office"/);

  await page.getByRole("menuitem", { name: "Stop syncing…" }).click();
  await page.getByRole("alertdialog", { name: "Stop syncing?" }).getByRole("button", { name: "Cancel" }).click();
  assert.equal(await page.evaluate(() => window.__syncFolder.settings.folder), "/home/user/Sync");
  await openMenu(page);
  await page.getByRole("menuitem", { name: "Stop syncing…" }).click();
  await page.getByRole("button", { name: "Stop Syncing" }).click();
  await openMenu(page);
  await page.getByRole("menuitem", { name: "Sync folder…" }).waitFor();
  assert.equal(await page.getByRole("menuitem", { name: "Stop syncing…" }).count(), 0);
  assert.equal(await page.evaluate(() => window.__syncFolder.settings.folder), null);
  await context.close();
});

test("a folder that goes away says why in the menu and the failure bar; changes made meanwhile reach it when it is back", async () => {
  const { context, page } = await openSynced();
  await openMenu(page);
  await page.getByRole("menuitem", { name: "Sync folder…" }).click();
  await page.waitForFunction(() => Object.keys(window.__syncFolder.files).length === 2);
  await page.evaluate(() => {
    window.__syncFolder.away = "The sync folder is missing";
    window.__syncFolder.changed();
  });
  await page
    .locator("[data-slot=sync-problem-notice]")
    .getByText(/Not syncing: the sync folder is missing\./)
    .waitFor();
  await openMenu(page);
  await status(page).getByText("The sync folder is missing").waitFor();
  await page.keyboard.press("Escape");

  await page.getByRole("textbox").first().fill("Written offline");
  await page.keyboard.press("Enter");
  await page.evaluate(() => {
    window.__syncFolder.away = null;
    window.__syncFolder.changed();
  });
  await page.locator("[data-slot=sync-problem-notice]").waitFor({ state: "detached" });
  await page.waitForFunction(() =>
    Object.values(window.__syncFolder.files).some((text) => text.includes("Written offline")),
  );
  await context.close();
});

test("another device's timer shows as running there, in the row and the tray title; stopping it here writes the stop", async () => {
  const { context, page } = await openSynced(laptopFiles);
  await openMenu(page);
  await page.getByRole("menuitem", { name: "Sync folder…" }).click();
  const row = page.locator("[data-slot=task-row]", { hasText: "Call the bank" });
  await row.locator("[data-slot=running-on-device]").getByText("running on Laptop").waitFor();
  await row.getByText("00:05:00").waitFor();
  const titles = await page.evaluate(() =>
    window.__commands.filter((c) => c.command === "update_menu_bar_title").map((c) => c.args.title),
  );
  assert.ok(titles.includes("\u25CF Call the bank \u00B7 running on Laptop \u00B7 00:05:00"), titles.join("\n"));
  await openMenu(page);
  await status(page).getByText("Synced just now · 2 devices").waitFor();
  await page.keyboard.press("Escape");

  await row.getByRole("button", { name: /^Pause/ }).click();
  await page.waitForFunction(
    (laptop) =>
      Object.entries(window.__syncFolder.files).some(
        ([path, text]) =>
          path.startsWith("pagedevice000001/records-") && text.includes(`"start":[`) && text.includes(laptop),
      ),
    LAPTOP,
  );
  assert.equal(await row.locator("[data-slot=running-on-device]").count(), 0);
  await context.close();
});

for (const theme of ["light", "dark"]) {
  test(`the popup's row says where another device's timer runs, under its live time (${theme})`, async () => {
    const { context, page } = await openSynced(laptopFiles, theme);
    const popup = await context.newPage();
    // The popup window's own size.
    await popup.setViewportSize({ width: 320, height: 400 });
    await popup.clock.setFixedTime(NOW);
    await popup.goto(suite.server.url + "?mode=popup");
    await openMenu(page);
    await page.getByRole("menuitem", { name: "Sync folder…" }).click();
    const row = popup.locator("[data-slot=compact-task-row]", { hasText: "Call the bank" });
    const where = row.locator("[data-slot=running-on-device]");
    await where.getByText("running on Laptop").waitFor();
    await row.getByText("00:05:00").waitFor();
    // Whole in the narrow row, not cut short by the buttons beside it.
    assert.ok(await where.evaluate((element) => element.scrollWidth <= element.clientWidth));
    if (process.env.VORLA_SHOTS) {
      await popup.screenshot({ path: `${process.env.VORLA_SHOTS}/popup-running-on-${theme}.png` });
    }
    await context.close();
  });
}
