// The web page around the program (web/, copied into build/web/app), in
// headless Chromium: the program starts in a window it fills; a second visit
// with no network starts it from the service worker's cache; a new build
// (cmake/WebPage.cmake run again) replaces that cache; requests other than
// the app's files, POSTs above all, reach their server and are never
// answered from the cache; a browser without WebGL 2 and a missing file each
// get a message instead of a blank page. node --test tests/web/.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { appendFile, cp, mkdtemp, readFile, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

import { launchChromium, serveEndpoints, serveFolder, until, webBuild } from "./harness.mjs";

const checkout = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const STARTED = /^dressloft: started$/;

let dir;
before(async () => {
  dir = await mkdtemp(path.join(os.tmpdir(), "dressloft-page-"));
});
after(() => rm(dir, { recursive: true, force: true }));

// Runs body({chrome, page, root, site}) on a copy of the built page, less
// the file named `missing`, served on an origin of its own, in a browser of
// its own: a service worker stays with the test that made it, and Chromium
// keeps a page's offline emulation for the workers of its profile.
async function withPage(name, body, { missing = null } = {}) {
  const root = path.join(dir, name);
  await cp(`${webBuild}/app`, root, { recursive: true, filter: (file) => path.basename(file) !== missing });
  const site = await serveFolder(root);
  const chrome = await launchChromium();
  try {
    await body({ chrome, page: chrome.page, root, site });
  } finally {
    await chrome.close();
    await site.close();
  }
}

const statusText = (page) => page.$eval("#status", (status) => (status.hidden ? "" : status.textContent));

// Opens `url` and waits for the program's start line, failing with what
// the page shows if it says it cannot start.
async function openStarted(chrome, url) {
  const from = chrome.lines.length;
  await chrome.page.goto(url);
  await until(async () => {
    if (chrome.lines.slice(from).some((line) => STARTED.test(line))) return true;
    const shown = await statusText(chrome.page);
    if (/did not load|stopped|cannot start|needs WebGL/.test(shown)) throw new Error(`the page says: ${shown}`);
    return false;
  }, "the program to start", { timeout: 30000 });
}

const controlled = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  return navigator.serviceWorker.controller !== null;
});

const cacheVersion = async (root) => (await readFile(path.join(root, "sw.js"), "utf8")).match(/const VERSION = '(\w+)'/)[1];

// The page's caches once they are exactly `want`; fails after `timeout` ms.
const cachesBecome = (page, want, timeout = 30000) => until(async () => {
  const names = await page.evaluate(() => caches.keys());
  return names.join() === want.join() ? names : null;
}, `the caches to be ${want}`, { timeout });

describe("the page", () => {
  test("starts the program filling the window, and again with no network", () =>
    withPage("offline", async ({ chrome, page, site }) => {
      await openStarted(chrome, `${site.url}index.html?scene=Main`);
      assert.equal(await statusText(page), "", "the loading bar stays over the program");
      for (const [width, height] of [[400, 700], [700, 400]]) {
        await page.setViewport({ width, height });
        const box = await page.$eval("#canvas", (canvas) => {
          const r = canvas.getBoundingClientRect();
          return [r.left, r.top, r.width, r.height];
        });
        assert.deepEqual(box, [0, 0, width, height], "the canvas does not fill the window");
        assert.ok(await page.evaluate(() => document.scrollingElement.scrollHeight <= innerHeight), "the page scrolls");
      }
      await page.evaluate(() => navigator.serviceWorker.ready);

      await page.setOfflineMode(true);
      // The folder's own address too: the manifest starts the app there.
      for (const address of [`${site.url}index.html?scene=Main`, site.url]) {
        await openStarted(chrome, address);
        assert.ok(await controlled(page), `${address} was served without the worker`);
      }
    }));

  test("keeps the files of a new build in place of the old ones", () =>
    withPage("update", async ({ chrome, page, root, site }) => {
      await openStarted(chrome, `${site.url}index.html`);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const old = await cacheVersion(root);
      await cachesBecome(page, [`dressloft-${old}`]);

      await appendFile(path.join(root, "dressloft.js"), "\n// the next build\n");
      await promisify(execFile)("cmake", [`-DPAGE=${path.join(checkout, "web")}`, `-DICONS=${root}`,
        `-DAPP=${root}`, "-P", path.join(checkout, "cmake/WebPage.cmake")]);
      const next = await cacheVersion(root);
      assert.notEqual(next, old, "the build kept the cache version");
      // The page asks for a new worker as it starts. Chromium installs it
      // at once for a small stand-in program, but for the real one only
      // once the old worker has gone idle, 30 or 60 s later.
      await openStarted(chrome, `${site.url}index.html`);
      await cachesBecome(page, [`dressloft-${next}`], 90000);

      await page.setOfflineMode(true);
      await openStarted(chrome, `${site.url}index.html`);
      assert.match(await page.evaluate(() => fetch("dressloft.js").then((r) => r.text())), /the next build/);
    }));

  test("passes POSTs to their server, and fails them with no network", () =>
    withPage("post", async ({ chrome, page, site }) => {
      const api = await serveEndpoints({ "/report": (call) => call.reply(204) });
      try {
        await openStarted(chrome, `${site.url}index.html`);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await openStarted(chrome, `${site.url}index.html`);
        assert.ok(await controlled(page), "no worker in control");

        const post = (url) => page.evaluate((to) => fetch(to, { method: "POST", body: "a report" })
          .then((r) => r.status, (e) => `failed: ${e}`), url);
        const posts = () => api.calls.filter((call) => call.method === "POST").length;
        // Both the page's own origin, where the worker's files are, and
        // the report server's.
        assert.equal(await post(`${api.url}report`), 204);
        assert.equal(posts(), 1);
        assert.equal(await post(`${site.url}index.html`), 404, "a POST for a kept file was answered from the cache");
        await page.setOfflineMode(true);
        assert.match(String(await post(`${api.url}report`)), /^failed/, "a POST was answered with no network");
        assert.equal(posts(), 1);
      } finally {
        await api.close();
      }
    }));
});

describe("the page cannot start", () => {
  const noWebGl2 = (page) => page.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return type === "webgl2" ? null : getContext.call(this, type, ...rest);
    };
  });
  const cases = [
    { name: "without WebGL 2", prepare: noWebGl2, message: /needs WebGL 2/ },
    { name: "without dressloft.js", missing: "dressloft.js", message: /did not load/ },
    { name: "without dressloft.wasm", missing: "dressloft.wasm", message: /did not load/ },
    { name: "without dressloft.data", missing: "dressloft.data", message: /did not load/ },
  ];
  for (const c of cases) {
    test(c.name, () => withPage(c.name.replaceAll(" ", "-"), async ({ page, site }) => {
      if (c.prepare) await c.prepare(page);
      await page.goto(`${site.url}index.html`);
      await page.waitForFunction(() => document.getElementById("status").className === "failed", { timeout: 30000 });
      assert.match(await statusText(page), c.message);
    }, { missing: c.missing }));
  }
});
