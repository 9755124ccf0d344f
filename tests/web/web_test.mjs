// Plays the browser build in headless Chromium as a phone would: loads the page from a local
// server, takes screenshots, taps Play with a finger, drags and releases to fire, reads the
// game state through Module.dump(), reloads and checks that the saved progress is kept.
//   WEB_DIR    the build to serve (default: build/web)
//   WEB_SHOTS  where the screenshots go (default: build/web-screenshots)
//   CHROMIUM   the browser (default: /usr/bin/chromium)
import { spawn } from 'node:child_process';
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = process.env.WEB_DIR || path.join(root, 'build/web');
const shots = process.env.WEB_SHOTS || path.join(root, 'build/web-screenshots');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const phone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const game = { width: 540, height: 960 };  // the game's own screen, letterboxed into the page

let passed = 0, failed = 0;
function check(what, ok, detail = '') {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts/web/serve.py'), '--port', '0',
      '--dir', webDir], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/([\d.]+):(\d+)\//.exec(String(chunk));
      if (m) resolve({ server, base: `http://${m[1]}:${m[2]}` });
    });
    server.on('exit', (code) => reject(new Error(`server stopped (${code})`)));
  });
}

// A server on another port, as a remote configuration server would be: the game's fetch
// crosses origins there (CORS).
function startOtherServer() {
  return new Promise((resolve) => {
    const server = http.createServer((req, res) => {
      res.writeHead(req.url === '/config' ? 200 : 404, {
        'Content-Type': 'application/json',
        'Access-Control-Allow-Origin': '*',
        'Access-Control-Allow-Headers': 'Accept',
        'Cross-Origin-Resource-Policy': 'cross-origin',
      });
      res.end(req.url === '/config' ? '{"entries": {}}' : 'no such page');
    });
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// The game's screen pixels to the page's: the canvas fills the page, the picture is centred.
function toPage(p) {
  const scale = Math.min(phone.width / game.width, phone.height / game.height);
  return {
    x: (phone.width - game.width * scale) / 2 + p.x * scale,
    y: (phone.height - game.height * scale) / 2 + p.y * scale,
  };
}

const dump = (page) => page.evaluate(() => (window.Module && Module.dump ? Module.dump() : null));
const uiCenter = (page, name) => page.evaluate((n) => (Module.uiCenter ? Module.uiCenter(n) : null), name);

async function waitFor(page, what, test, timeoutMs = 15000) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function load(page, base, query) {
  const started = Date.now();
  await page.goto(`${base}/${query}`, { waitUntil: 'load' });
  await waitFor(page, 'the first frame', async () => ((await dump(page)) || {}).frame >= 1);
  return Date.now() - started;
}

async function tapStart(page) {
  await page.touchscreen.tap(phone.width / 2, phone.height / 2);
  await waitFor(page, 'the start cover to go', () =>
    page.evaluate(() => document.getElementById('start').classList.contains('hidden')));
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const { server, base } = await startServer();
  const other = await startOtherServer();
  const otherBase = `http://127.0.0.1:${other.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mergeline-web-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
    userDataDir: profile });
  const errors = [];
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: phone, userAgent:
      'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile' });
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('console', (m) => { if (process.env.WEB_VERBOSE) console.log('page:', m.text()); });

    // A returning player who answered the privacy dialog and went through the tutorials; a
    // level and a best score to keep.
    const firstMs = await load(page, base, '?set=Privacy.IsApplied=1,FirstEnterSaveKey=1,' +
      'Tutor.Step.=5,Tutorial.Boost.-2Apply=1,Tutorial.Boost.0Apply=1,Tutorial.Boost.-1Apply=1,' +
      'Tutorial.Boost.1Apply=1,Level.=3,BestScore=1234');
    // A figure for the report, not a check: timings depend on the machine's load.
    console.log(`web: first frame ${firstMs} ms after the page was asked for`);
    const play = await waitFor(page, 'the Play button', () => uiCenter(page, 'Play Button'));
    await tapStart(page);
    await new Promise((r) => setTimeout(r, 500));
    await page.screenshot({ path: path.join(shots, 'web_start.png') });

    const audio = await page.evaluate(() => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      return ctx ? ctx.state : 'none';
    });
    check('sound runs after the first tap', audio === 'running', audio);

    const before = await dump(page);
    check('start screen', before.screen !== '' && before.level === 3, `screen ${before.screen}, level ${before.level}`);
    const at = toPage(play);
    await page.touchscreen.tap(at.x, at.y);
    await waitFor(page, 'the level to start', async () => !(await dump(page)).stopped, 10000);

    // Aim with a drag from the lower middle up to the left, then lift the finger to fire.
    const shotsBefore = (await dump(page)).shots;
    const from = toPage({ x: game.width / 2, y: game.height * 0.7 });
    const to = toPage({ x: game.width * 0.3, y: game.height * 0.35 });
    await new Promise((r) => setTimeout(r, 1000));
    await page.touchscreen.touchStart(from.x, from.y);
    for (let i = 1; i <= 10; i++) {
      await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10);
      await new Promise((r) => setTimeout(r, 30));
    }
    await page.touchscreen.touchEnd();
    const afterShot = await waitFor(page, 'the shot', async () => {
      const d = await dump(page);
      return d.shots > shotsBefore ? d : null;
    }, 5000).catch(() => null);
    check('a drag and release fires', afterShot !== null);
    await new Promise((r) => setTimeout(r, 1500));
    await page.screenshot({ path: path.join(shots, 'web_game.png') });
    const played = await dump(page);
    check('the level is on', played.chain.length > 0, `${played.chain.length} balls`);

    // The back key: Escape opens the pause window over the level, the history's back closes it.
    await page.keyboard.press('Escape');
    const paused = await waitFor(page, 'a window after Escape', async () => {
      const d = await dump(page);
      return d.windows.length > played.windows.length ? d : null;
    }, 5000).catch(() => null);
    check('Escape is the back key', paused !== null, paused ? paused.windows.join(', ') : '');
    await page.evaluate(() => history.back());
    const resumed = await waitFor(page, 'the window to close', async () => {
      const d = await dump(page);
      return d.windows.length === played.windows.length ? d : null;
    }, 5000).catch(() => null);
    check('the history\'s back is the back key', resumed !== null);

    // The game's HTTP client is the browser's fetch; answers come on the main loop.
    const get = (url) => page.evaluate((u) => Module.httpGet(u), url);
    const ok = await get(`${otherBase}/config`);
    check('fetch: an answer', ok.status === 200 && ok.body === '{"entries": {}}' && ok.error === '',
      JSON.stringify(ok));
    const missing = await get(`${otherBase}/missing`);
    check('fetch: a failed status', missing.status === 404 && missing.error === 'HTTP status 404',
      JSON.stringify(missing));
    const refused = await get('http://127.0.0.1:9/');
    check('fetch: no server', refused.status === 0 && refused.error !== '', JSON.stringify(refused));
    const notHttp = await get('file:///etc/passwd');
    check('fetch: only http and https', notHttp.status === 0 && notHttp.error.startsWith('only http'),
      JSON.stringify(notHttp));

    // The store's writer saves, then the page copies the data folder to IndexedDB.
    await waitFor(page, 'the saved data', () => page.evaluate(() => Module.savedAt > 0), 10000);
    await new Promise((r) => setTimeout(r, 1500));
    await page.evaluate(() => Module.syncData());
    await waitFor(page, 'the last copy', () => page.evaluate(() => Module.savedAt > Date.now() - 1000));

    await load(page, base, '');
    const kept = await dump(page);
    check('the level is kept across a reload', kept.level === 3, `level ${kept.level}`);
    check('the best score is kept across a reload', kept.bestScore >= 1234 &&
      kept.bestScore >= played.bestScore, `best ${kept.bestScore}`);
    check('the privacy answer is kept', kept.preferences['Privacy.IsApplied'] === 1,
      JSON.stringify(kept.preferences['Privacy.IsApplied']));
    check('no page errors', errors.length === 0, errors.join('; '));
  } finally {
    await browser.close();
    server.kill();
    other.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(`web test: ${e.stack || e}`);
  console.log(`web: ${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
