// Shared set-up for the page tests: the built page served on 127.0.0.1 and
// Debian's Chromium driven by playwright-core. Two pages in one browser
// context stand for the two windows: they share local storage and hear each
// other's storage events, as the two web views do in the app.
import { createServer } from "node:http";
import { after, before } from "node:test";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = fileURLToPath(new URL(".", import.meta.url));
export const pageDir = process.env.VORLA_PAGE_DIR ?? join(here, "..", "dist");

const types = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".css": "text/css",
  ".woff2": "font/woff2",
};

export async function startServer(dir = pageDir) {
  const server = createServer(async (request, response) => {
    const path = normalize(new URL(request.url, "http://x").pathname);
    try {
      const body = await readFile(join(dir, path === "/" ? "index.html" : path));
      response.writeHead(200, { "content-type": types[extname(path)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(undefined)));
  const { port } = /** @type {import("node:net").AddressInfo} */ (server.address());
  return { url: `http://127.0.0.1:${port}/index.html`, close: () => server.close() };
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
    ],
  });
}

// The shell's sync folder, in memory: off until a test chooses it (the chooser
// answers `chooses`), one device folder per id under Vorla/. `away` makes it
// unreadable with that reason; `changed()` is the shell's watch telling the page.
const syncFolderScript = () => {
  const sync = {
    settings: { folder: null, deviceId: null, deviceName: "desk" },
    chooses: "/home/user/Sync",
    files: {},
    away: null,
    calls: [],
    changed: () => window.dispatchEvent(new CustomEvent("vorla-sync", { detail: { reason: "changed" } })),
    answer: (message) => {
      sync.calls.push(message);
      try {
        return Promise.resolve(answers[message.command](message.args));
      } catch (error) {
        return Promise.reject(error);
      }
    },
  };
  const own = (path) => {
    if (sync.away) return Promise.reject(new Error(sync.away));
    if (!path.startsWith(`${sync.settings.deviceId}/`)) return Promise.reject(new Error("Not this device's file"));
    return null;
  };
  const answers = {
    sync_settings: () => sync.settings,
    sync_choose_folder: () =>
      sync.chooses &&
      (sync.settings = {
        ...sync.settings,
        folder: sync.chooses,
        deviceId: sync.settings.deviceId ?? "pagedevice000001",
      }),
    sync_stop: () => (sync.settings = { ...sync.settings, folder: null }),
    sync_set_device_name: ({ name }) => {
      if (!name.trim()) throw new Error("The device's name cannot be empty.");
      return (sync.settings = { ...sync.settings, deviceName: name.trim() });
    },
    sync_read: ({ have }) => {
      if (sync.away) return { ok: false, reason: sync.away };
      const names = Object.keys(sync.files).sort();
      return {
        ok: true,
        names,
        files: names.filter((path) => !have.includes(path)).map((path) => ({ path, text: sync.files[path] })),
      };
    },
    sync_write: ({ path, text }) => own(path) ?? ((sync.files[path] = text), null),
    sync_remove: ({ path }) => own(path) ?? (delete sync.files[path], null),
  };
  window.__syncFolder = sync;
};

// Stands in for the native bridge: records every command a page sends. The
// copies on disk are kept apart (in __journal, per page) and answered as the
// shell does, so the commands the views send read as before.
const bridgeScript = () => {
  window.__commands = [];
  window.__journal = { copies: {}, writes: [], failWrites: false };
  const journal = window.__journal;
  window.webkit = {
    messageHandlers: {
      vorla: {
        postMessage(message) {
          if (message.command === "read_journal") return Promise.resolve(journal.copies[message.args.name] ?? null);
          if (message.command === "write_journal") {
            journal.writes.push(message.args);
            if (journal.failWrites) return Promise.resolve(false);
            journal.copies[message.args.name] = message.args.text;
            return Promise.resolve(true);
          }
          if (message.command.startsWith("sync_")) return window.__syncFolder.answer(message);
          window.__commands.push(message);
          // Tests that need a desktop without idle time set it to false.
          if (message.command === "read_idle_support") return Promise.resolve(window.__idleSupport ?? true);
          // An X11 desktop, where Vorla picks the keys, unless a test says otherwise.
          if (message.command === "read_shortcut_support") {
            return Promise.resolve(
              window.__shortcutSupport ?? {
                available: true,
                keys: { "toggle-timer": "Super+Alt+T", "show-today": "Super+Alt+V" },
              },
            );
          }
          return Promise.resolve(null);
        },
      },
    },
  };
};

/** A fresh browser context (fresh storage) with the bridge recorder. */
export async function newContext(browser, options = {}) {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 }, ...options });
  await context.addInitScript(syncFolderScript);
  await context.addInitScript(bridgeScript);
  return context;
}

/**
 * Stores `value` under `key` in the page's storage before its first load in
 * `context`, once: a reload then finds what the page made of it.
 * @param {import("playwright-core").BrowserContext} context
 * @param {string} key
 * @param {string} value
 */
export async function seedStorage(context, key, value) {
  await context.addInitScript(
    ([storedKey, storedValue]) => {
      if (!sessionStorage.getItem("seeded")) {
        localStorage.setItem(storedKey, storedValue);
        sessionStorage.setItem("seeded", "1");
      }
    },
    [key, value],
  );
}

export async function commands(page) {
  return page.evaluate(() => window.__commands);
}

/** One server and one browser for a test file, started before its tests and closed after. */
export function servedPage() {
  const suite = { server: null, browser: null };
  before(async () => {
    suite.server = await startServer();
    suite.browser = await launchBrowser();
  });
  after(async () => {
    await suite.browser?.close();
    suite.server?.close();
  });
  return suite;
}
