// The program itself in headless Chromium, as a phone's browser runs it:
// the page of the web build (build/web/app), driven by the program's own
// script commands through the page address, or by real taps and the back
// button. node --test tests/web/.
import assert from "node:assert/strict";
import zlib from "node:zlib";
import { after, before, describe, test } from "node:test";

import { launchChromium, serveEndpoints, serveFolder, until, webBuild } from "./harness.mjs";

const REPORT_PATH = "/api/apps/dressloft/v1/skin_reports";
// The skin view of the first figure of the main scene's page (the scripts
// start in the main scene, but the first).
const OPEN_SKIN = "wait 1\ntap-figure 0\nwait 2\n";

let site, api, chrome, page, cdp;

// Each test starts as a first visit: no saved data (the second run of the
// app counts its plays and may ask for a rating).
async function forgetSavedData() {
  await cdp.send("Storage.clearDataForOrigin", { origin: site.url.replace(/\/$/, ""), storageTypes: "all" });
}

before(async () => {
  site = await serveFolder(`${webBuild}/app`);
  api = await serveEndpoints({ [REPORT_PATH]: (call) => call.reply(200, "{}") });
  // A phone's screen: touch events, the page's own viewport.
  chrome = await launchChromium({ viewport: { width: 540, height: 960, hasTouch: true, isMobile: true } });
  page = chrome.page;
  cdp = await page.target().createCDPSession();
});

after(async () => {
  await chrome?.close();
  await api?.close();
  await site?.close();
});

// Opens the page with the options given and the script, waits for the
// script's end and returns its dumps, in order.
async function runScript(script, options = {}, { keepData = false } = {}) {
  if (!keepData) await forgetSavedData();
  const query = new URLSearchParams({ ads: "none", seed: "7", window: "540x960", scene: "Main", ...options, script });
  const from = chrome.lines.length;
  await page.goto(`${site.url}index.html?${query}`);
  const end = await chrome.waitForLine(/^script: (done|failed)/, { from, timeout: 60000 });
  assert.equal(end, "script: done");
  return chrome.lines.slice(from).filter((l) => l.startsWith("dump: ")).map((l) => JSON.parse(l.slice(6)));
}

const shown = (dump, path) => dump.objects[path]?.activeInHierarchy === true;
const alertLines = (dump) => [dump.texts["Canvas/PanelAlert/Box/Line1"], dump.texts["Canvas/PanelAlert/Box/Line2"]];

// The entries of a zip of stored entries (what the skin pack writer makes),
// read from its central directory: {name: bytes}.
function unzipStored(zip) {
  const end = zip.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  assert.ok(end >= 0, "no end of central directory record");
  const count = zip.readUInt16LE(end + 10);
  let at = zip.readUInt32LE(end + 16);
  const entries = {};
  for (let i = 0; i < count; i++) {
    assert.equal(zip.readUInt32LE(at), 0x02014b50, "central directory entry");
    const method = zip.readUInt16LE(at + 10);
    const crc = zip.readUInt32LE(at + 16);
    const size = zip.readUInt32LE(at + 20);
    const nameLength = zip.readUInt16LE(at + 28);
    const extra = zip.readUInt16LE(at + 30) + zip.readUInt16LE(at + 32);
    const local = zip.readUInt32LE(at + 42);
    const name = zip.toString("utf8", at + 46, at + 46 + nameLength);
    assert.equal(method, 0, `${name} is stored`);
    const data = local + 30 + zip.readUInt16LE(local + 26) + zip.readUInt16LE(local + 28);
    entries[name] = zip.subarray(data, data + size);
    assert.equal(zlib.crc32 ? zlib.crc32(entries[name]) : crc, crc, `${name}'s CRC`);
    at += 46 + nameLength + extra;
  }
  return entries;
}

describe("the web app, scripted", () => {
  test("the welcome bar fills, a tap goes on into the main scene, a figure opens its skin view", async () => {
    const [early, loaded, main, skin] = await runScript(
      "wait 0.5\ndump -\nwait 4\ndump -\nclick 270 480\nwait 2\ndump -\ntap-figure 0\nwait 2\ndump -",
      { scene: "Welcome" });
    assert.equal(early.scene, "Welcome");
    assert.notEqual(early.texts["Canvas/LoadingPercent"], "100 %");
    assert.equal(loaded.texts["Canvas/LoadingPercent"], "100 %");
    assert.equal(main.scene, "Main");
    assert.equal(Object.keys(main.figures).filter((path) => path.startsWith("Grid/")).length, 9);
    assert.equal(shown(main, "Showcase"), false);
    assert.equal(shown(skin, "Showcase"), true);
    assert.equal(skin.figures.showcase.path, "Showcase");
  });

  test("Save then Minecraft PE downloads the skin pack, its manifest and the skin inside", async () => {
    const [saved] = await runScript(`${OPEN_SKIN}click-handler ButtonSavePressed\nwait 1\n` +
                                    "click-handler ButtonSaveMCPEPressed\nwait 1\ndump -");
    assert.deepEqual(alertLines(saved), ["Skin Saved.", "Please Restart Minecraft."]);
    const pack = unzipStored(await chrome.waitForDownload("Dressloft.mcpack"));
    const manifest = JSON.parse(pack["manifest.json"].toString("utf8"));
    assert.equal(manifest.header.name, "Dressloft");
    assert.equal(manifest.modules[0].type, "skin_pack");
    const skins = JSON.parse(pack["skins.json"].toString("utf8")).skins;
    assert.equal(skins.length, 1);
    const png = pack[skins[0].texture];
    assert.ok(png, `the pack holds ${skins[0].texture}`);
    assert.deepEqual([...png.subarray(1, 4)], [...Buffer.from("PNG")]);
    assert.equal(png.readUInt32BE(16), 64, "a 64-pixel-wide skin");
  });

  test("Save to the gallery downloads the skin's PNG", async () => {
    const [saved] = await runScript(`${OPEN_SKIN}click-handler ButtonSavePressed\nwait 1\n` +
                                    "click-handler ButtonSaveGalleryPressed\nwait 1\ndump -");
    assert.deepEqual(alertLines(saved), ["Skin Saved.", "Please Open Gallery."]);
    const png = await chrome.waitForDownload("Skin0.png");
    assert.equal(png.readUInt32BE(16), 64);
  });

  test("Share, in a browser without Web Share, downloads the PNG and says so", async () => {
    const [shared] = await runScript(`${OPEN_SKIN}click-handler ButtonSavePressed\nwait 1\n` +
                                     "click-handler ButtonSaveSharePressed\nwait 1\ndump -");
    assert.deepEqual(alertLines(shared), ["Skin Saved.", "Please Open Gallery."]);
    assert.equal((await chrome.waitForDownload("Skin0.png")).readUInt32BE(16), 64);
  });

  test("a favourite survives a reload of the page", async () => {
    const [added] = await runScript(`${OPEN_SKIN}click-handler ButtonAddFavoritePressed\nwait 1\nwait-real 1\ndump -`);
    const stored = Object.entries(added.settings).filter(([key]) => key.startsWith("fav"));
    assert.ok(stored.length > 0, `a favourite in ${JSON.stringify(added.settings)}`);
    const [reloaded] = await runScript("wait 0.5\ndump -", {}, { keepData: true });
    for (const [key, value] of stored) assert.equal(reloaded.settings[key], value, key);
  });

  test("a report reaches the local server and shows Report Sent!", async () => {
    const calls = api.calls.length;
    const [sent] = await runScript(
      `${OPEN_SKIN}click-handler ButtonReportSkinPressed\nclick-handler ButtonSubmitReportSkinPressed\n` +
      "wait-for Report Sent! 20\ndump -",
      { set: `report_server=${api.url.replace(/\/$/, "")}` });
    assert.equal(alertLines(sent)[0], "Report Sent!");
    const posts = api.calls.slice(calls).filter((c) => c.method === "POST");
    assert.equal(posts.length, 1);
    assert.equal(posts[0].path, REPORT_PATH);
    assert.equal(posts[0].body, '{ "action": "report_skin" }');
  });

  test("the PC export opens the account site in a new tab", async () => {
    // The new tab hides the app's, whose frames then wait: it is closed and
    // the app's brought back, as a user would come back to it.
    // (The page's service worker is a target of its own too.)
    const tab = new Promise((resolve) => {
      const onTarget = (target) => {
        if (target.type() !== "page") return;
        chrome.browser.off("targetcreated", onTarget);
        resolve(target);
      };
      chrome.browser.on("targetcreated", onTarget);
    });
    const run = runScript("wait 1\nclick-handler ButtonMorePressed\nclick-handler ButtonSaveMCPCPressed\n" +
                          "wait 1\ndump -");
    const target = await tab;
    assert.match(target.url(), /^https:\/\/www\.minecraft\.net\/en-us\/profile\/skin\/remote\?url=/);
    await (await target.page())?.close();
    await page.bringToFront();
    const [opened] = await run;
    assert.deepEqual(opened.opened, [target.url()]);
  });
});

describe("the web app, by hand", () => {
  // A dump of the running app, asked for through the page.
  async function dumpNow() {
    const from = chrome.lines.length;
    await page.evaluate(() => window.Module.dlScript("dump -"));
    const line = await chrome.waitForLine(/^dump: /, { from });
    return JSON.parse(line.slice(6));
  }
  const centre = (rect) => ({ x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2 });

  test("touch taps and holds, and the back button, drive the app as the pointer and back key do", async () => {
    await forgetSavedData();
    const from = chrome.lines.length;
    await page.goto(`${site.url}index.html?ads=none&seed=7&window=540x960`);
    await chrome.waitForLine(/^dressloft: started/, { from });
    await until(async () => shown(await dumpNow(), "Canvas/TapToContinue"), "Tap to continue",
                { timeout: 20000, every: 250 });
    // Browsers let a page play sound only after a gesture: the first tap
    // starts it.
    const audio = () => page.evaluate(() => window.Module.SDL2?.audioContext?.state);
    assert.equal(await audio(), "suspended");
    await page.touchscreen.tap(270, 480);
    await until(async () => (await audio()) === "running", "the sound running after the first tap");
    const main = await until(async () => { const d = await dumpNow(); return d.scene === "Main" && d; },
                             "the main scene", { timeout: 20000, every: 250 });
    const figure = centre(main.figures["Grid/Figure0"].rect);
    await page.touchscreen.tap(figure.x, figure.y);
    const skin = await until(async () => { const d = await dumpNow(); return shown(d, "Showcase") && d; },
                             "the skin view", { timeout: 10000, every: 250 });
    const body = "Showcase/Figure/Body";
    const before = skin.objects[body].euler[1];
    const spin = centre(skin.objects["Canvas/PanelShow/ButtonRotateRight"].rect);
    await page.touchscreen.touchStart(spin.x, spin.y);
    await new Promise((resolve) => setTimeout(resolve, 700));
    await page.touchscreen.touchEnd();
    const spun = await dumpNow();
    assert.notEqual(spun.objects[body].euler[1], before, "the held button spins the figure");

    // The back key asks whether to leave, from any view.
    await page.goBack();
    await until(async () => shown(await dumpNow(), "Canvas/PanelExit"), "the exit panel after the back button");
    await page.evaluate(() => window.Module.dlScript("click-handler ButtonClosePanelExitPressed\nwait 0.5"));
    await until(async () => !shown(await dumpNow(), "Canvas/PanelExit"), "the exit panel closed");
    await page.keyboard.press("Escape");
    await until(async () => shown(await dumpNow(), "Canvas/PanelExit"), "the exit panel after Escape");
    assert.equal(new URL(page.url()).pathname, "/index.html", "the page stays");
    assert.deepEqual(chrome.errors, []);
  });
});
