// The page's content-security policy: nothing it runs can reach a server, and
// the app itself (early theme step, rows and their motion) needs no exception.
import { test } from "node:test";
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { newContext, servedPage } from "./harness.mjs";
import { NOW, task } from "./tasks-fixture.mjs";

const suite = servedPage();

/** A server on another local port that counts every request and socket upgrade it gets. */
async function outsideServer() {
  const heard = [];
  const server = createServer((request, response) => {
    heard.push(`${request.method} ${request.url}`);
    response.writeHead(200, { "access-control-allow-origin": "*" });
    response.end("ok");
  });
  server.on("upgrade", (request, socket) => {
    heard.push(`upgrade ${request.url}`);
    socket.destroy();
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(undefined)));
  const { port } = /** @type {import("node:net").AddressInfo} */ (server.address());
  return { url: `http://127.0.0.1:${port}`, heard, close: () => server.close() };
}

const recordViolations = () => {
  window.__violations = [];
  document.addEventListener("securitypolicyviolation", (event) => {
    window.__violations.push(`${event.effectiveDirective} ${event.blockedURI}`);
  });
};

/** Every way out the page could try, each answered "refused" or what got through. */
function tryWaysOut(page, url) {
  return page.evaluate(async (outside) => {
    const settle = (start) =>
      new Promise((resolve) => {
        try {
          start(resolve);
        } catch {
          resolve("refused");
        }
      });
    return {
      fetch: await fetch(`${outside}/fetch`).then(
        () => "sent",
        () => "refused",
      ),
      ownOrigin: await fetch("./index.html").then(
        () => "sent",
        () => "refused",
      ),
      // A beacon is only queued here; the policy stops it on its way (the server hears nothing).
      beacon: (navigator.sendBeacon(`${outside}/beacon`, "data"), "sent off"),
      image: await settle((resolve) => {
        const image = new Image();
        image.onload = () => resolve("loaded");
        image.onerror = () => resolve("refused");
        image.src = `${outside}/image.png`;
      }),
      socket: await settle((resolve) => {
        const socket = new WebSocket(`${outside.replace("http", "ws")}/socket`);
        socket.onopen = () => resolve("open");
        socket.onerror = () => resolve("refused");
      }),
      form: await settle((resolve) => {
        const form = document.createElement("form");
        form.action = `${outside}/form`;
        form.method = "post";
        document.body.append(form);
        form.submit();
        setTimeout(() => resolve(location.href.includes("/form") ? "sent" : "refused"), 200);
      }),
    };
  }, url);
}

test("neither window reaches a server, and the app works without a policy exception", async (t) => {
  const outside = await outsideServer();
  const context = await newContext(suite.browser);
  await context.addInitScript(recordViolations);
  await context.addInitScript(
    (seed) => {
      if (!localStorage.getItem("vorla-tasks")) localStorage.setItem("vorla-tasks", JSON.stringify(seed));
      localStorage.setItem("vorla-theme", "dark");
    },
    [task("a", "Alpha"), task("b", "Beta")],
  );
  const main = await context.newPage();
  const popup = await context.newPage();
  t.after(() => Promise.all([context.close(), outside.close()]));
  for (const page of [main, popup]) await page.clock.setFixedTime(NOW);
  await main.goto(suite.server.url);
  await popup.goto(suite.server.url + "?mode=popup");
  await main.waitForSelector("[data-slot=task-list-view]");
  await popup.waitForSelector("[data-slot=popup-card]");

  // The early theme step ran (its hash is in the policy) and the views work.
  assert.equal(await main.evaluate(() => document.documentElement.classList.contains("dark")), true);
  await popup.getByPlaceholder("Add a task for Today...").fill("From the popup");
  await popup.getByPlaceholder("Add a task for Today...").press("Enter");
  await main.getByText("From the popup").waitFor();
  await main.getByRole("checkbox", { name: "Mark Alpha as completed" }).click();
  await main.getByRole("button", { name: "Delete Beta" }).click();
  await main.getByRole("button", { name: "Yes, Delete" }).click();
  await popup.getByText("Beta").waitFor({ state: "detached" });
  for (const page of [main, popup]) assert.deepEqual(await page.evaluate(() => window.__violations), []);

  for (const page of [main, popup]) {
    assert.deepEqual(await tryWaysOut(page, outside.url), {
      fetch: "refused",
      ownOrigin: "refused",
      beacon: "sent off",
      image: "refused",
      socket: "refused",
      form: "refused",
    });
  }
  await main.waitForTimeout(300);
  assert.deepEqual(outside.heard, []);
});
