// The browser's device classes (src/platform/web) on the device test page
// (device_main.cpp), in headless Chromium: node --test tests/web/.
import assert from "node:assert/strict";
import path from "node:path";
import zlib from "node:zlib";
import { after, before, describe, test } from "node:test";

import { launchChromium, serveEndpoints, serveFolder, until, webBuild } from "./harness.mjs";

let site, api, closed, gone, chrome, page;

// A slow reply, a big one (with a Content-Length, or in chunks without, or
// gzipped to a few bytes on the wire), an echo of a POST with the status
// asked for.
const routes = {
  "/echo": (call) => call.reply(Number(call.query.get("status") || 200), `got: ${call.body}`),
  "/hello": (call) => call.reply(200, "hello"),
  "/slow": (call) => { setTimeout(() => call.reply(200, "late"), Number(call.query.get("ms"))); },
  "/gzip": (call) => call.reply(200, zlib.gzipSync("x".repeat(Number(call.query.get("bytes")))),
                                { "Content-Encoding": "gzip" }),
  "/big": (call) => {
    const bytes = Number(call.query.get("bytes"));
    if (!call.query.has("chunked")) return call.reply(200, "x".repeat(bytes));
    call.res.writeHead(200, { "Content-Type": "text/plain" });
    let sent = 0;
    const more = () => {
      if (sent >= bytes || call.res.destroyed) return call.res.end();
      call.res.write("x".repeat(Math.min(4096, bytes - sent)));
      sent += 4096;
      setTimeout(more, 5);
    };
    more();
  },
};

async function openDevicePage() {
  const from = chrome.lines.length;
  await page.goto(`${site.url}device.html`);
  const line = await chrome.waitForLine(/^device: \{"(loaded|error)"/, { from });
  return JSON.parse(line.slice("device: ".length));
}

// Runs one command; with `answer`, waits for the device's answer that it
// matches and returns it.
async function device(command, answer) {
  const from = chrome.lines.length;
  await page.evaluate((text) => window.Module.dlDevice(text), JSON.stringify(command));
  if (!answer) return undefined;
  return until(() => chrome.lines.slice(from).filter((l) => l.startsWith("device: "))
    .map((l) => JSON.parse(l.slice("device: ".length))).find(answer), `an answer to ${JSON.stringify(command)}`);
}

let nextId = 1;
function http(desc) {
  const id = nextId++;
  return device({ do: "http", id, ...desc }, (a) => a.id === id);
}

const logLines = (from) => chrome.lines.slice(from).filter((l) => l.startsWith("log: "));

before(async () => {
  site = await serveFolder(path.join(webBuild, "web-tests"));
  api = await serveEndpoints(routes);
  closed = await serveEndpoints(routes, { cors: false });
  // A port nothing listens on any more.
  const server = await serveEndpoints({});
  gone = server.url;
  await server.close();
  chrome = await launchChromium();
  page = chrome.page;
  // Records the tabs the page opens instead of opening them. An IndexedDB
  // write of the settings file fails while dlFailWrites is set, and is held
  // open (busy with reads) after its put while dlHoldWrites is.
  await page.evaluateOnNewDocument(() => {
    window.dlOpened = [];
    window.open = (...args) => { window.dlOpened.push(args); return null; };
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      if (window.dlFailWrites && key === "/data/settings.json") {
        throw new DOMException("failed for the test", "QuotaExceededError");
      }
      const request = put.call(this, value, key);
      if (window.dlHoldWrites && key === "/data/settings.json") {
        window.dlHeld++;
        const spin = () => { if (window.dlHoldWrites) this.get(key).onsuccess = spin; };
        spin();
      }
      return request;
    };
  });
  assert.deepEqual(await openDevicePage(), { loaded: true });
});

after(async () => {
  await chrome?.close();
  await api?.close();
  await closed?.close();
  await site?.close();
});

describe("WebHttpClient", () => {
  test("a POST reaches the server with its body and headers, and any status completes it", async () => {
    for (const status of [200, 201, 404, 500]) {
      const body = JSON.stringify({ status, text: "été" });
      const calls = api.calls.length;
      const got = await http({ method: "POST", url: `${api.url}echo?status=${status}`, body,
                               headers: [["Content-Type", "application/json"]] });
      assert.deepEqual(got, { id: got.id, status, error: "", body: `got: ${body}` });
      const post = api.calls.slice(calls).find((c) => c.method === "POST");
      assert.equal(post.body, body);
      assert.equal(post.headers["content-type"], "application/json");
      assert.equal(post.origin, new URL(site.url).origin);
    }
    // A JSON POST across origins goes after a preflight.
    assert.ok(api.calls.some((c) => c.method === "OPTIONS" && c.path === "/echo"));
  });

  test("a reply of exactly maxResponseBytes completes", async () => {
    const got = await http({ url: `${api.url}big?bytes=1000`, max: 1000 });
    assert.equal(got.status, 200);
    assert.equal(got.body.length, 1000);
  });

  const failures = [
    { name: "a server without CORS", desc: () => ({ url: `${closed.url}hello` }), error: /no CORS answer/ },
    { name: "no server at all", desc: () => ({ url: gone }), error: /network error/ },
    { name: "the time-out", desc: () => ({ url: `${api.url}slow?ms=3000`, timeout: 0.3 }),
      error: /^timed out after 0\.3 s$/ },
    { name: "a Content-Length over maxResponseBytes", desc: () => ({ url: `${api.url}big?bytes=5000`, max: 1000 }),
      error: /^the reply is larger than 1000 bytes$/ },
    { name: "a chunked reply over maxResponseBytes",
      desc: () => ({ url: `${api.url}big?bytes=400000&chunked`, max: 1000 }),
      error: /^the reply is larger than 1000 bytes$/ },
    { name: "a gzipped reply that unpacks to more than maxResponseBytes",
      desc: () => ({ url: `${api.url}gzip?bytes=100000`, max: 1000 }),
      error: /^the reply is larger than 1000 bytes$/ },
    { name: "an address that is not http", desc: () => ({ url: "ftp://127.0.0.1/x" }), error: /not an http/ },
    { name: "an address that does not parse", desc: () => ({ url: "http://[oops/" }), error: /URL/ },
    { name: "a method the browser forbids", desc: () => ({ method: "TRACE", url: `${api.url}hello` }),
      error: /TRACE/ },
    { name: "a header name with a space", desc: () => ({ url: `${api.url}hello`, headers: [["Bad Name", "x"]] }),
      error: /Bad Name/ },
  ];
  for (const { name, desc, error } of failures) {
    test(`transport error: ${name}`, async () => {
      const from = chrome.lines.length;
      const got = await http(desc());
      assert.equal(got.status, 0);
      assert.match(got.error, error);
      assert.ok(logLines(from).some((l) => l.includes("failed: " + got.error)), "the failure is logged");
    });
  }

  test("the time-out and an oversized reply stop the transfer", async () => {
    for (const url of [`${api.url}slow?ms=2000`, `${api.url}big?bytes=400000&chunked`]) {
      const calls = api.calls.length;
      await http({ url, timeout: url.includes("slow") ? 0.3 : 30, max: 1000 });
      const call = api.calls[calls];
      await until(() => call.aborted, `the browser hanging up on ${url}`);
    }
  });

  test("destroying the client fails what is under way and its callbacks stay away", async () => {
    const id = nextId++;
    const calls = api.calls.length;
    const from = chrome.lines.length;
    await device({ do: "http", id, url: `${api.url}slow?ms=1000` });
    await until(() => api.calls.length > calls, "the request reaching the server");
    const failed = await device({ do: "reset-http" }, (a) => a.id === id);
    assert.deepEqual(failed, { id, status: 0, error: "the HTTP client shut down", body: "" });
    await until(() => api.calls[calls].aborted, "the browser hanging up");
    // Past the time the server would have answered, the page still works
    // and nothing more came of the request.
    await new Promise((resolve) => setTimeout(resolve, 1200));
    assert.equal((await http({ url: `${api.url}hello` })).body, "hello");
    assert.equal(chrome.lines.slice(from).filter((l) => l.includes(`"id":${id}`)).length, 1);
  });
});

describe("WebBrowser", () => {
  const addresses = [
    ["https://quillmont.co/privacy", "https://quillmont.co/privacy"],
    ["http://127.0.0.1/x?y=1", "http://127.0.0.1/x?y=1"],
    ["market://details?id=co.quillmont.pvpdressloft",
      "https://play.google.com/store/apps/details?id=co.quillmont.pvpdressloft"],
    ["javascript:window.dlRan=1", null],
    [" javascript:window.dlRan=1", null],
    ["JAVASCRIPT:window.dlRan=1", null],
    ["data:text/html,<script>opener.dlRan=1</script>", null],
    ["file:///etc/passwd", null],
    ["market://search?q=skins", null],
    ["/relative", null],
    ["", null],
  ];
  test("opens http, https and the store's page in a new tab, and nothing else", async () => {
    for (const [address, tab] of addresses) {
      const from = chrome.lines.length;
      await page.evaluate(() => { window.dlOpened = []; });
      await device({ do: "open", url: address });
      const opened = await page.evaluate(() => window.dlOpened);
      if (tab) {
        assert.deepEqual(opened, [[tab, "_blank", "noopener"]], address);
      } else {
        assert.deepEqual(opened, [], address);
        assert.ok(logLines(from).some((l) => l.startsWith(`log: not opening "${address}"`)), address);
      }
    }
    assert.equal(await page.evaluate(() => window.dlRan), undefined);
  });
});

// Every byte value, after a PNG signature.
const BYTES = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, ...Array.from({ length: 256 }, (_, i) => i)];

describe("WebGallery", () => {
  test("a saved image or file is a download of its bytes under its file name", async () => {
    for (const [name, image] of [["skin-1.png", true], ["Dressloft Skins.mcpack", false]]) {
      const saved = await device({ do: "save", name, bytes: BYTES, image }, (a) => "saved" in a);
      assert.deepEqual(saved, { saved: true, error: "" });
      assert.deepEqual([...(await chrome.waitForDownload(name))], BYTES);
    }
  });

  test("a name that cannot name a download is an error", async () => {
    for (const name of ["", ".", "..", "a/b.png", "..\\b.png"]) {
      const saved = await device({ do: "save", name, bytes: BYTES, image: true }, (a) => "saved" in a);
      assert.equal(saved.saved, false, name);
      assert.match(saved.error, /is not a plain name/);
    }
    assert.equal(chrome.downloadStarted("b.png"), false);
  });
});

describe("WebShareSheet", () => {
  test("without Web Share the shared file downloads, read from the program's files", async () => {
    assert.equal(await page.evaluate(() => typeof navigator.canShare), "undefined", "this Chromium has no Web Share");
    const answer = await device({ do: "share", path: "/tmp/shared-skin.png", bytes: BYTES, subject: "My skin",
                                  text: "Look" }, (a) => a.shared);
    assert.equal(answer.shared, "downloaded");
    assert.deepEqual([...(await chrome.waitForDownload("shared-skin.png"))], BYTES);
  });

  describe("with Web Share", () => {
    // A share API that takes PNG files alone, records each share and ends
    // it as window.dlShareEnd says: "" shares, else the error's name.
    before(() => page.evaluate(() => {
      window.dlShared = [];
      window.dlShareEnd = "";
      navigator.canShare = (data) => data.files.every((file) => file.type === "image/png");
      navigator.share = async (data) => {
        window.dlShared.push({ title: data.title, text: data.text,
          files: await Promise.all(data.files.map(async (f) => ({ name: f.name, type: f.type,
            bytes: [...new Uint8Array(await f.arrayBuffer())] }))) });
        if (window.dlShareEnd) throw new DOMException("refused for the test", window.dlShareEnd);
      };
    }));
    after(() => page.evaluate(() => { delete navigator.canShare; delete navigator.share; }));

    const shares = [
      // [file, how the share ends, whether the file downloads]
      ["/tmp/web-share-1.png", "", false],
      ["/tmp/web-share-2.png", "AbortError", false],
      ["/tmp/web-share-3.png", "NotAllowedError", true],
    ];
    for (const [file, end, downloads] of shares) {
      test(`a PNG goes to the share API with the subject and text; ${end || "shared"}`, async () => {
        const from = chrome.lines.length;
        await page.evaluate((e) => { window.dlShared = []; window.dlShareEnd = e; }, end);
        const answer = await device({ do: "share", path: file, bytes: BYTES, subject: "My skin", text: "Look" },
                                    (a) => a.shared);
        // A refusal comes after the call: the sheet had taken the file.
        assert.equal(answer.shared, "offered");
        const shared = await until(() => page.evaluate(() => window.dlShared[0]), "the share");
        const name = path.basename(file);
        assert.deepEqual(shared, { title: "My skin", text: "Look", files: [{ name, type: "image/png", bytes: BYTES }] });
        if (downloads) {
          assert.deepEqual([...(await chrome.waitForDownload(name))], BYTES);
          assert.ok(chrome.lines.slice(from).some((l) => /^share: refused for the test; downloading instead$/.test(l)));
        } else {
          await new Promise((resolve) => setTimeout(resolve, 300));
          assert.equal(chrome.downloadStarted(name), false);
        }
      });
    }

    test("a file the browser does not share downloads", async () => {
      await page.evaluate(() => { window.dlShared = []; });
      const answer = await device({ do: "share", path: "/tmp/Shared Skins.mcpack", bytes: BYTES }, (a) => a.shared);
      assert.equal(answer.shared, "downloaded");
      assert.deepEqual([...(await chrome.waitForDownload("Shared Skins.mcpack"))], BYTES);
      assert.deepEqual(await page.evaluate(() => window.dlShared), []);
    });
  });

  test("a file that cannot be read is a log line", async () => {
    const from = chrome.lines.length;
    const answer = await device({ do: "share", path: "/tmp/no-folder/skin.png", bytes: BYTES }, (a) => a.shared);
    assert.equal(answer.shared, "failed");
    await until(() => logLines(from).find((l) => l.startsWith("log: cannot share: ")), "the log line");
  });
});

// The settings file as IndexedDB holds it, as text, or null.
function storedSettings() {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = (window.dlRealOpen || indexedDB.open.bind(indexedDB))("/data");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const read = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/settings.json");
      read.onsuccess = () => {
        open.result.close();
        resolve(read.result ? new TextDecoder().decode(read.result.contents) : null);
      };
      read.onerror = () => reject(read.error);
    };
  }));
}

describe("WebStorage", () => {
  test("a saved value reaches IndexedDB and survives a reload", async () => {
    await device({ do: "set", key: "skin", values: ["one"] }, (a) => a.set === "skin");
    await until(async () => (await storedSettings())?.includes('"one"'), "IndexedDB holding the value");
    assert.deepEqual(await openDevicePage(), { loaded: true });
    assert.deepEqual(await device({ do: "get", key: "skin" }, (a) => a.key === "skin"), { key: "skin", value: "one" });
  });

  test("a change seen while a write is under way gets a write after it", async () => {
    await page.evaluate(() => { window.dlHoldWrites = true; window.dlHeld = 0; });
    await device({ do: "set", key: "skin", values: ["held"] }, (a) => a.set === "skin");
    await until(() => page.evaluate(() => window.dlHeld > 0), "the write holding the first value");
    await device({ do: "set", key: "skin", values: ["two"] }, (a) => a.set === "skin");
    await page.evaluate(() => { window.dlHoldWrites = false; });
    await until(async () => (await storedSettings())?.includes('"two"'), "IndexedDB holding the second value");
  });

  test("a failed write is a log line, and the next change writes again", async () => {
    const from = chrome.lines.length;
    await page.evaluate(() => { window.dlFailWrites = true; });
    await device({ do: "set", key: "skin", values: ["lost"] }, (a) => a.set === "skin");
    // The storage's own log goes to stderr, the console.
    await until(() => chrome.lines.slice(from).find((l) => l === "cannot write the saved data to IndexedDB: " +
                                                              "failed for the test; the next change writes it again"),
                "the log line");
    await page.evaluate(() => { window.dlFailWrites = false; });
    await device({ do: "set", key: "skin", values: ["kept"] }, (a) => a.set === "skin");
    await until(async () => (await storedSettings())?.includes('"kept"'), "IndexedDB holding the next value");
  });

  test("after a failed load nothing is written back", async () => {
    // Only the load's open fails; a write after it would reach IndexedDB.
    await page.evaluateOnNewDocument(() => {
      window.dlRealOpen = indexedDB.open.bind(indexedDB);
      let blocked = false;
      indexedDB.open = (name, version) => {
        if (name === "/data" && !blocked) {
          blocked = true;
          throw new Error("blocked for the test");
        }
        return window.dlRealOpen(name, version);
      };
    });
    const stored = await storedSettings();
    const loaded = await openDevicePage();
    assert.equal(loaded.loaded, false);
    assert.match(loaded.error, /^cannot load \/data from IndexedDB: .*blocked for the test/);
    await device({ do: "set", key: "skin", values: ["three"] }, (a) => a.set === "skin");
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal(await storedSettings(), stored);
  });
});

test("the page raised no errors along the way", () => {
  assert.deepEqual(chrome.errors, []);
});
