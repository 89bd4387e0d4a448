// Times the frames of a web page in headless Chromium drawing with
// SwiftShader on two pinned cores (bench/README.md, "Web pages"):
//
//   node bench/web/compare.mjs [PATH] [--seconds N] [--warmup N] [--cpus LIST]
//                              [--ready LINE] [--root DIR]
//
// PATH is the page under the served root (the checkout by default), e.g.
// "build/web/app/index.html?scene=Main&ads=none&window=540x960"; without it
// the skinview3d page of this folder is measured. The page counts as started
// once it logs LINE ("dressloft: started", or "skinview3d: ready" for the
// skinview3d page); then it runs for --warmup seconds (3) and is measured for
// --seconds (10):
//   - frame time: requestAnimationFrame timestamps, with Chromium's vsync
//     and frame rate limit off so that a frame follows as soon as the
//     browser can take one; per second of the measurement the mean interval
//     between them, and the median of those. (Single intervals come in
//     bursts, many short ones and one long one as Chromium's pipeline
//     fills, so their own median says little.)
//   - forced draw, when the page defines window.dlDrawFrames(n) (draws n
//     frames back to back and reads one pixel, returning the milliseconds):
//     the median over rounds of 30 frames, per frame.
// Prints one JSON line with both figures. Needs Debian's chromium and
// puppeteer-core under build/web-deps/node (scripts/setup-web.sh).

import {mkdtemp, rm, writeFile} from 'node:fs/promises';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {serveFolder} from '../../tests/web/harness.mjs';

const checkout = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(checkout, 'build/web-deps/node/package.json'));
const puppeteer = require('puppeteer-core');

const kWidth = 540;
const kHeight = 960;
const kRoundFrames = 30;

function parseArgs(argv) {
  const args = {
    page: 'bench/web/skinview3d.html',
    ready: null,
    seconds: 10,
    warmup: 3,
    cpus: '0,1',
    root: checkout,
  };
  for (let i = 0; i < argv.length; ++i) {
    const flag = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(flag + ' needs a value');
      return argv[++i];
    };
    if (flag === '--seconds') args.seconds = Number(value());
    else if (flag === '--warmup') args.warmup = Number(value());
    else if (flag === '--cpus') args.cpus = value();
    else if (flag === '--ready') args.ready = value();
    else if (flag === '--root') args.root = path.resolve(value());
    else if (flag.startsWith('--')) throw new Error('unknown option ' + flag);
    else args.page = flag;
  }
  if (!(args.seconds > 0) || !(args.warmup >= 0)) throw new Error('--seconds and --warmup take a number of seconds');
  args.ready ??= args.page.startsWith('bench/web/skinview3d.html') ? 'skinview3d: ready' : 'dressloft: started';
  return args;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// Chromium started through taskset, so that the browser and every process
// it forks run on `cpus` alone.
async function pinnedChromium(dir, cpus) {
  const wrapper = path.join(dir, 'chromium');
  await writeFile(wrapper, `#!/bin/sh\nexec taskset -c ${cpus} /usr/bin/chromium "$@"\n`, {mode: 0o755});
  return puppeteer.launch({
    executablePath: wrapper,
    headless: false,  // --headless=new below, as Debian's chromium takes it
    userDataDir: path.join(dir, 'profile'),
    args: [
      '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-gpu-vsync', '--disable-frame-rate-limit', `--window-size=${kWidth},${kHeight}`,
    ],
    defaultViewport: {width: kWidth, height: kHeight, deviceScaleFactor: 1},
  });
}

function waitForLine(page, line, seconds) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no "${line}" in ${seconds} s`)), seconds * 1000);
    page.on('console', (message) => {
      const text = message.text();
      if (text === line) {
        clearTimeout(timer);
        resolve();
      } else if (/: (failed|not loaded|stopped)\b|cannot start/.test(text)) {
        clearTimeout(timer);
        reject(new Error('the page says: ' + text));
      }
    });
  });
}

async function measure(page, args) {
  await new Promise((done) => setTimeout(done, args.warmup * 1000));
  const stamps = await page.evaluate((ms) => new Promise((resolve) => {
    const out = [];
    const tick = (now) => {
      out.push(now);
      if (now - out[0] < ms) requestAnimationFrame(tick);
      else resolve(out);
    };
    requestAnimationFrame(tick);
  }), args.seconds * 1000);
  // The intervals that end in each second, as [sum, count].
  const seconds = new Map();
  for (let i = 1; i < stamps.length; ++i) {
    const second = Math.floor((stamps[i] - stamps[0]) / 1000);
    const [sum, count] = seconds.get(second) || [0, 0];
    seconds.set(second, [sum + stamps[i] - stamps[i - 1], count + 1]);
  }
  const result = {
    page: args.page,
    frames: stamps.length - 1,
    frameMs: median([...seconds.values()].map(([sum, count]) => sum / count)),
    forcedDrawMs: null,
  };
  if (await page.evaluate(() => typeof window.dlDrawFrames === 'function')) {
    const rounds = await page.evaluate((ms, n) => {
      const out = [];
      const t0 = performance.now();
      while (performance.now() - t0 < ms) out.push(window.dlDrawFrames(n) / n);
      return out;
    }, args.seconds * 1000, kRoundFrames);
    result.forcedDrawMs = median(rounds);
  }
  return result;
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const dir = await mkdtemp(path.join(os.tmpdir(), 'dl-compare-'));
  const server = await serveFolder(args.root);
  let browser = null;
  try {
    browser = await pinnedChromium(dir, args.cpus);
    const page = await browser.newPage();
    const started = waitForLine(page, args.ready, 120);
    const response = await page.goto(server.url + args.page);
    if (!response.ok()) throw new Error(`${args.page}: HTTP ${response.status()}`);
    await started;
    const result = await measure(page, args);
    for (const [key, value] of Object.entries(result)) {
      if (typeof value === 'number' && !Number.isInteger(value)) result[key] = Number(value.toFixed(2));
    }
    console.log(JSON.stringify(result));
  } finally {
    if (browser) await browser.close();
    await server.close();
    await rm(dir, {recursive: true, force: true});
  }
}

main().catch((e) => {
  console.error('compare: ' + e.message);
  process.exit(1);
});
