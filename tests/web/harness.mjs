// What the browser tests share: a static server for a built page, a server
// of test endpoints, and Debian's Chromium driven headless through
// puppeteer-core (scripts/setup-web.sh installs it under
// build/web-deps/node; DRESSLOFT_WEB_DEPS names another web-deps folder).
//
//   const site = await serveFolder(dir);                   // site.url ends in "/"
//   const api = await serveEndpoints({"/echo": (call) => call.reply(200, call.body)});
//   const chrome = await launchChromium();
//   await chrome.page.goto(site.url + "index.html");
//   const line = await chrome.waitForLine(/^device: /);
//   ...
//   await chrome.close(); await api.close(); await site.close();
//
// Every server listens on 127.0.0.1 on a free port. Chromium's console
// lines and page errors are kept in order, and its downloads land in a
// temporary folder of its own, removed by close().
import { createRequire } from "node:module";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const webDeps = process.env.DRESSLOFT_WEB_DEPS || path.join(root, "build/web-deps");
// ES modules ignore NODE_PATH: puppeteer-core is loaded from its folder.
const puppeteer = createRequire(path.join(webDeps, "node", "package.json"))("puppeteer-core");

const MIME_TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".mjs": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
  ".css": "text/css",
  ".txt": "text/plain; charset=utf-8",
};

function listen(server) {
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        close: () => new Promise((done) => {
          server.closeAllConnections();
          server.close(() => done());
        }),
      });
    });
  });
}

// Serves the files under `folder` (GET and HEAD), never cached; anything
// outside it, or missing, is a 404.
export async function serveFolder(folder) {
  const base = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const file = path.join(base, decodeURIComponent(new URL(req.url, "http://x").pathname));
    const inside = file === base || file.startsWith(base + path.sep);
    fs.stat(file, (error, stat) => {
      if (!inside || error || !stat.isFile() || (req.method !== "GET" && req.method !== "HEAD")) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
        return;
      }
      res.writeHead(200, {
        "Content-Type": MIME_TYPES[path.extname(file)] || "application/octet-stream",
        "Content-Length": stat.size,
        "Cache-Control": "no-store",
      });
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return listen(server);
}

// Serves test endpoints: routes maps a path to a handler that gets a call
// {method, path, query, headers, body, origin, req, res, reply(status, body,
// headers)} and answers through reply() or res. With cors (the default)
// every answer allows the caller's origin and OPTIONS is answered as a
// preflight for POST with a Content-Type; without it no answer carries a
// CORS header. Every call is kept in `calls`, preflights too; `aborted` turns
// true when the client hung up before the answer was complete.
export async function serveEndpoints(routes, { cors = true } = {}) {
  const calls = [];
  const server = http.createServer((req, res) => {
    const chunks = [];
    req.on("data", (chunk) => chunks.push(chunk));
    req.on("end", async () => {
      const address = new URL(req.url, "http://x");
      const call = {
        method: req.method, path: address.pathname, query: address.searchParams, headers: req.headers,
        body: Buffer.concat(chunks).toString("utf8"), origin: req.headers.origin, aborted: false, req, res,
        reply(status, body = "", headers = {}) {
          res.writeHead(status, { "Content-Type": "text/plain", "Content-Length": Buffer.byteLength(body), ...headers })
            .end(body);
        },
      };
      calls.push(call);
      res.on("close", () => { call.aborted = !res.writableFinished; });
      if (cors) res.setHeader("Access-Control-Allow-Origin", req.headers.origin || "*");
      if (req.method === "OPTIONS" && cors) {
        res.writeHead(204, {
          "Access-Control-Allow-Methods": "POST",
          "Access-Control-Allow-Headers": "Content-Type",
          "Access-Control-Max-Age": "0",
        }).end();
        return;
      }
      const route = routes[address.pathname];
      if (!route) return call.reply(404, "no such endpoint");
      try {
        await route(call);
      } catch (error) {
        if (!res.headersSent) call.reply(500, String(error));
      }
    });
  });
  return { ...(await listen(server)), calls };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until check() gives something other than undefined, false or
// null, and returns it; fails after `timeout` ms saying `what`.
export async function until(check, what, { timeout = 10000, every = 50 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const got = await check();
    if (got !== undefined && got !== false && got !== null) return got;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(every);
  }
}

// Starts Debian's Chromium headless (CHROMIUM names another) with one page.
export async function launchChromium({ viewport = { width: 360, height: 640 } } = {}) {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "dressloft-downloads-"));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dressloft-profile-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,  // the new headless mode
    userDataDir: profile,
    args: ["--no-first-run", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      // Chromium refuses to start as root with its sandbox.
      ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])],
  });
  const lines = [];
  const errors = [];
  // Each download in the order begun: {guid, name, state, taken}. Chromium
  // saves it under its guid, so two of the same name stay apart.
  const started = [];
  const cdp = await browser.target().createCDPSession();
  await cdp.send("Browser.setDownloadBehavior",
                 { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });
  cdp.on("Browser.downloadWillBegin", (e) =>
    started.push({ guid: e.guid, name: e.suggestedFilename, state: "inProgress", taken: false }));
  cdp.on("Browser.downloadProgress", (e) => {
    const download = started.find((d) => d.guid === e.guid);
    if (download) download.state = e.state;
  });

  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on("console", (message) => lines.push(message.text()));
  page.on("pageerror", (error) => errors.push(error.message));

  const session = {
    browser, page, lines, errors, downloads,
    // The first console line from index `from` on that matches `pattern`.
    waitForLine(pattern, { from = 0, timeout = 10000 } = {}) {
      return until(() => lines.slice(from).find((line) => pattern.test(line)),
                   `a console line matching ${pattern}`, { timeout });
    },
    // The bytes of the oldest download named `name` not waited for yet,
    // once it ended.
    async waitForDownload(name, { timeout = 10000 } = {}) {
      const download = await until(() => started.find((d) => d.name === name && !d.taken && d.state !== "inProgress"),
                                   `the download ${name}`, { timeout });
      download.taken = true;
      if (download.state !== "completed") throw new Error(`the download ${name} ended ${download.state}`);
      return fs.readFileSync(path.join(downloads, download.guid));
    },
    // Whether a download named `name` began.
    downloadStarted: (name) => started.some((d) => d.name === name),
    async close() {
      await browser.close();
      fs.rmSync(downloads, { recursive: true, force: true });
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
  return session;
}

// The web build's folder: DRESSLOFT_WEB_BUILD, else build/web.
export const webBuild = process.env.DRESSLOFT_WEB_BUILD || path.join(root, "build/web");
