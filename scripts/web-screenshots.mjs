// Makes the README's pictures of the web build from the browser itself:
// the page view and the skin view in headless Chromium at the phone size,
// every ad filling at once (as scripts/screenshots.sh does on the desktop),
// into docs/screenshots/web-page.png and web-skin.png. Needs a web build
// (scripts/build-web.sh): node scripts/web-screenshots.mjs [WEB_BUILD_DIR]
import path from "node:path";
import { fileURLToPath } from "node:url";

import { launchChromium, serveFolder, webBuild } from "../tests/web/harness.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const build = process.argv[2] || webBuild;
const shots = {
  "web-page": "wait 1.5",
  "web-skin": "wait 1\ntap-figure 0\nwait 2",
};

const site = await serveFolder(path.join(build, "app"));
const chrome = await launchChromium({ viewport: { width: 540, height: 960, hasTouch: true, isMobile: true } });
try {
  for (const [name, script] of Object.entries(shots)) {
    const query = new URLSearchParams({ scene: "Main", ads: "all", seed: "7", window: "540x960", script });
    const from = chrome.lines.length;
    await chrome.page.goto(`${site.url}index.html?${query}`);
    const end = await chrome.waitForLine(/^script: (done|failed)/, { from, timeout: 60000 });
    if (end !== "script: done") throw new Error(`${name}: ${end}`);
    const file = path.join(root, "docs/screenshots", `${name}.png`);
    await chrome.page.screenshot({ path: file });
    console.log(file);
  }
} finally {
  await chrome.close();
  await site.close();
}
