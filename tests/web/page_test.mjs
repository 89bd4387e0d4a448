// The web page around the program, in headless Chromium: the program
// starts; a second visit with no network starts it from the service
// worker's cache; a new build (cmake/WebPage.cmake run again) replaces that
// cache; requests other than the app's files, POSTs above all, reach the
// server and are never answered from the cache; a browser without WebGL 2
// and a missing file each get a message instead of a blank page.
//
//   node --test tests/web/
//
// Serves DL_WEB_APP (build/web/app by default: the web build's page,
// program and icons) at the root of a local server. Needs Debian's chromium
// and puppeteer-core under build/web-deps/node (scripts/setup-web.sh).

import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {appendFile, cp, mkdtemp, readFile, rm} from 'node:fs/promises';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';

import {listen, staticFiles} from '../../scripts/static-server.mjs';

const checkout = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(checkout, 'build/web-deps/node/package.json'));
const puppeteer = require('puppeteer-core');
const appDir = path.resolve(process.env.DL_WEB_APP || path.join(checkout, 'build/web/app'));
const kStarted = 'dressloft: started';

// A server of `root` that also takes POST /report, counting each one.
async function appServer(root) {
  const files = staticFiles(root);
  const server = {reports: 0};
  Object.assign(server, await listen((request, response) => {
    if (request.method === 'POST' && request.url === '/report') {
      ++server.reports;
      response.writeHead(204);
      return response.end();
    }
    files(request, response);
  }));
  return server;
}

function launch(profile) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: false,  // --headless=new below, as Debian's chromium takes it
    userDataDir: profile,
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
    defaultViewport: {width: 400, height: 700},
  });
}

// Opens `url` and resolves once the program logs that it started, or
// rejects with what the page shows instead.
async function openStarted(page, url) {
  const started = new Promise((resolve) => {
    const onLine = (message) => {
      if (message.text() !== kStarted) return;
      page.off('console', onLine);
      resolve();
    };
    page.on('console', onLine);
  });
  await page.goto(url);
  const shown = page.waitForFunction(() => document.getElementById('status').className === 'failed', {timeout: 0});
  const outcome = await Promise.race([started.then(() => null), shown.then(() => 'failed')]);
  if (outcome) assert.fail('the page says: ' + await statusText(page));
}

function statusText(page) {
  return page.$eval('#status', (status) => (status.hidden ? '' : status.textContent));
}

function postReport(page) {
  return page.evaluate(() => fetch('/report', {method: 'POST', body: 'a report'}).then((r) => r.status, (e) => 'failed: ' + e));
}

// The cache version that sw.js in `dir` names.
async function workerVersion(dir) {
  return (await readFile(path.join(dir, 'sw.js'), 'utf8')).match(/const VERSION = '(\w+)'/)[1];
}

// The page's cache names once they are `want`, or after 30 s.
async function cachesOnceSettled(page, want) {
  let names = [];
  for (const end = Date.now() + 30000; Date.now() < end; await new Promise((done) => setTimeout(done, 200))) {
    names = await page.evaluate(() => caches.keys());
    if (names.join() === want.join()) break;
  }
  return names;
}

// A copy of the app, less the file named `missing`, served on an origin of
// its own: a service worker (and the browser's network emulation of it)
// stays with the test that made it.
async function servedCopy(dir, name, missing = null) {
  const root = path.join(dir, name);
  await cp(appDir, root, {recursive: true, filter: (file) => path.basename(file) !== missing});
  return {root, server: await appServer(root)};
}

describe('the page', () => {
  let dir;
  before(async () => {
    dir = await mkdtemp(path.join(os.tmpdir(), 'dl-page-'));
  });
  after(() => rm(dir, {recursive: true, force: true}));

  // Runs `body(page, copy)` on a served copy of the app in a browser of its
  // own: Chromium keeps a page's offline emulation for the service workers
  // of its profile even after the page is gone.
  async function withApp(name, body) {
    const copy = await servedCopy(dir, name);
    const browser = await launch(path.join(dir, name + '-profile'));
    try {
      await body(await browser.newPage(), copy);
    } finally {
      await browser.close();
      await copy.server.close();
    }
  }

  test('starts the program, then starts it again with no network', () => withApp('offline', async (page, {server}) => {
    await openStarted(page, `${server.origin}/index.html?scene=Main`);
    assert.equal(await statusText(page), '', 'the loading bar stays over the program');
    for (const [width, height] of [[400, 700], [700, 400]]) {
      await page.setViewport({width, height});
      const canvas = await page.$eval('#canvas', (c) => {
        const box = c.getBoundingClientRect();
        return [box.left, box.top, box.width, box.height];
      });
      assert.deepEqual(canvas, [0, 0, width, height], 'the canvas does not fill the window');
      assert.ok(await page.evaluate(() => document.scrollingElement.scrollHeight <= innerHeight), 'the page scrolls');
    }
    await page.evaluate(() => navigator.serviceWorker.ready);

    await page.setOfflineMode(true);
    await openStarted(page, `${server.origin}/index.html?scene=Main`);
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'served without the worker');
  }));

  test('keeps the files of a new build in place of the old ones', () => withApp('update', async (page, {root, server}) => {
    await openStarted(page, `${server.origin}/`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const old = await workerVersion(root);
    assert.deepEqual(await cachesOnceSettled(page, ['dressloft-' + old]), ['dressloft-' + old]);

    await appendFile(path.join(root, 'dressloft.js'), '\n// the next build\n');
    await promisify(execFile)('cmake', [`-DPAGE=${path.join(checkout, 'web')}`, `-DICONS=${root}`, `-DAPP=${root}`,
                                        '-P', path.join(checkout, 'cmake/WebPage.cmake')]);
    const next = await workerVersion(root);
    assert.notEqual(next, old, 'the build kept the cache version');
    await openStarted(page, `${server.origin}/`);
    assert.deepEqual(await cachesOnceSettled(page, ['dressloft-' + next]), ['dressloft-' + next]);

    await page.setOfflineMode(true);
    await openStarted(page, `${server.origin}/`);
    assert.match(await page.evaluate(() => fetch('dressloft.js').then((r) => r.text())), /the next build/);
  }));

  test('passes POSTs to the server, and fails them with no network', () => withApp('post', async (page, {server}) => {
    await openStarted(page, `${server.origin}/`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'no worker in control');

    assert.equal(await postReport(page), 204);
    assert.equal(server.reports, 1);
    await page.setOfflineMode(true);
    assert.match(String(await postReport(page)), /^failed/, 'a POST was answered with no network');
    assert.equal(server.reports, 1);
  }));
});

describe('the page cannot start', () => {
  let dir, browser;
  before(async () => {
    dir = await mkdtemp(path.join(os.tmpdir(), 'dl-page-'));
    browser = await launch(path.join(dir, 'profile'));
  });
  after(async () => {
    await browser?.close();
    await rm(dir, {recursive: true, force: true});
  });

  const cases = [
    {
      name: 'without WebGL 2',
      prepare: (page) => page.evaluateOnNewDocument(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function(type, ...rest) {
          return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
        };
      }),
    },
    {name: 'without dressloft.js', missing: 'dressloft.js'},
    {name: 'without dressloft.wasm', missing: 'dressloft.wasm'},
    {name: 'without dressloft.data', missing: 'dressloft.data'},
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const {server} = await servedCopy(dir, c.name.replaceAll(' ', '-'), c.missing);
      const page = await browser.newPage();
      try {
        if (c.prepare) await c.prepare(page);
        await page.goto(`${server.origin}/`);
        await page.waitForFunction(() => document.getElementById('status').className === 'failed', {timeout: 30000});
        assert.match(await statusText(page), c.missing ? /did not load/ : /needs WebGL 2/);
      } finally {
        await page.close();
        await server.close();
      }
    });
  }
});
