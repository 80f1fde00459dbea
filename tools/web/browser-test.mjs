// Plays the browser build in Debian's Chromium, headless, as a visitor would: opens the page,
// waits for the menu, plays level 1 with its shipped replay (passed in the page's address), checks
// from the console that the level was won, reloads the page and checks that the progress was kept
// in the browser's storage. Then as an installed phone app: the manifest and its icons, the page
// hidden and shown again, a visit with the network off (menu, level 1 won, progress kept) and a new
// build taking the place of the cached one. Saves screenshots (a phone's viewport among them), and
// prints the page's download size, the time to the menu (cold and warm) and level 1's frame rate.
// A link carrying a shared replay plays its level; a damaged one is refused on screen.
// Given the desktop's end lines (tools/replays/outcomes.sh), it last plays every shipped level's
// stored solution in the page and expects each to end on the same line: the same frame, outcome,
// stars and position, to the last bit.
// Usage: node browser-test.mjs [build folder] [desktop end lines]
//   (default: build-web at the top of the tree; without the second file the last part is skipped)
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import zlib from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { reportPageSize } from './page-size.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const buildDir = path.resolve(process.argv[2] || path.join(here, '..', '..', 'build-web'));
const desktopEnds = process.argv[3] ? path.resolve(process.argv[3]) : null;
const shots = path.join(buildDir, 'screenshots');
fs.mkdirSync(shots, { recursive: true });
const results = { passed: 0, failed: 0 };
function check(ok, what) {
  console.log(`${ok ? 'PASS' : 'FAIL'}: ${what}`);
  ok ? results.passed++ : results.failed++;
  return ok;
}

// --- the page's size, as a server that compresses would send it --------------------------------
reportPageSize(buildDir);

// --- a server for the build folder, on this machine only -----------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };
// The network can be switched off (every connection dropped), and the folder can be served as if
// it had been built anew: another service worker version, and a page that says so.
let networkOff = false;
let nextBuild = false;
const NEXT_MARK = '<!-- the next build -->';
const served = [];  // the files sent, in order
let arrived = 0;  // requests that reached the server, sent or not
const server = http.createServer((req, res) => {
  arrived++;
  if (networkOff) {
    req.socket.destroy();
    return;
  }
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.resolve(buildDir, name);
  if (!file.startsWith(buildDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  const send = () => {
    served.push(name);
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    if (nextBuild && (name === 'sw.js' || name === 'index.html')) {
      const text = fs.readFileSync(file, 'utf8');
      res.end(name === 'sw.js' ? text.replace(/^const VERSION = '([^']*)'/m, "const VERSION = '$1-next'")
                               : text.replace('</body>', `${NEXT_MARK}\n</body>`));
      return;
    }
    fs.createReadStream(file).pipe(res);
  };
  // The art fetched after the start can be made slow, as on a phone's connection.
  if (name === 'later.data' && laterDelay > 0) setTimeout(send, laterDelay);
  else send();
});
let laterDelay = 0;
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}/index.html`;

// --- Debian's chromium, found on PATH --------------------------------------------------------------
const chromium = (process.env.PATH || '').split(':').map((d) => path.join(d, 'chromium'))
  .find((p) => { try { fs.accessSync(p, fs.constants.X_OK); return true; } catch { return false; } });
if (!chromium) {
  console.log('FAIL: no chromium on PATH');
  process.exit(1);
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brasvel-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  // WebGL on the CPU: there is no GPU here.
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  // The replay was made on a 1280x720 screen.
  '--window-size=1280,720', '--autoplay-policy=user-gesture-required',
  `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: false, ignoreDefaultArgs: true,
  args, defaultViewport: { width: 1280, height: 720, deviceScaleFactor: 1 }, protocolTimeout: 120000 });

const log = [];
let waiters = [];
function watch(p) {
  p.on('console', (msg) => {
    const line = msg.text();
    log.push(line);
    waiters = waiters.filter((w) => !(w.test(line) && (w.done(line), true)));
  });
  p.on('pageerror', (err) => log.push(`PAGE ERROR: ${err.message}`));
  return p;
}
let page = watch((await browser.pages())[0] || (await browser.newPage()));
function waitForLine(pattern, ms) {
  return new Promise((done, fail) => {
    const w = { test: (l) => pattern.test(l), done: (l) => { clearTimeout(t); done(l); } };
    const t = setTimeout(() => { waiters = waiters.filter((x) => x !== w); fail(new Error(`no line ${pattern} in ${ms} ms`)); }, ms);
    waiters.push(w);
  });
}
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const frameNumber = () => page.evaluate(() => (typeof Browser !== 'undefined' ? Browser.mainLoop.currentFrameNumber : -1));
const menuLine = /^Total number of stars gained: (\d+)/;

// The files a visit fetched from the network, with their size as a server that compresses would
// send them.
const gzipped = new Map();
function downloadSize(names) {
  let total = 0;
  for (const name of new Set(names)) {
    if (!gzipped.has(name)) gzipped.set(name, zlib.gzipSync(fs.readFileSync(path.join(buildDir, name)), { level: 9 }).length);
    total += gzipped.get(name);
  }
  return `${(total / 1048576).toFixed(2)} MiB gzipped in ${new Set(names).size} files (${[...new Set(names)].join(", ")})`;
}

// The manifest as Chromium reads it, its icons loaded and decoded at their sizes, and whether
// Chromium would offer to install the page.
async function checkInstallable(p) {
  const cdp = await p.createCDPSession();
  const got = await cdp.send('Page.getAppManifest');
  const m = JSON.parse(got.data || '{}');
  check(got.errors.length === 0, `the manifest parses${got.errors.length ? ': ' + JSON.stringify(got.errors) : ''}`);
  check(m.name === 'Brasvel' && m.short_name === 'Brasvel' && m.display === 'fullscreen' &&
        m.orientation === 'any' && /^#[0-9a-f]{6}$/.test(m.theme_color) &&
        /^#[0-9a-f]{6}$/.test(m.background_color) && new URL(m.start_url, got.url).pathname === '/index.html',
        `the manifest names the game, full screen, either orientation, its colours and start (${got.data && got.data.length} bytes)`);
  const sizes = (m.icons || []).map((i) => `${i.sizes}/${i.purpose}`);
  check(['192x192/any', '512x512/any', '512x512/maskable'].every((x) => sizes.includes(x)),
        `icons at the sizes phones ask for (${sizes.join(', ')})`);
  const loaded = await p.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
    const img = new Image();
    img.src = icon.src;
    try { await img.decode(); } catch { return `${icon.src}: not decoded`; }
    return `${img.naturalWidth}x${img.naturalHeight}` === icon.sizes ? '' : `${icon.src}: ${img.naturalWidth}x${img.naturalHeight}`;
  })), m.icons || []);
  const bad = loaded.filter((x) => x);
  check(loaded.length > 0 && bad.length === 0, `every icon loads at its size${bad.length ? ': ' + bad.join(', ') : ''}`);
  const touch = await p.evaluate(async () => {
    const img = new Image();
    img.src = document.querySelector('link[rel=apple-touch-icon]').href;
    try { await img.decode(); } catch { return 0; }
    return img.naturalWidth;
  });
  check(touch === 180, `the home-screen icon of other phones loads (${touch} px)`);
  let errors;
  try {
    errors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors.map((e) => e.errorId);
  } catch (e) {
    console.log(`installability: not told by this Chromium (${e.message})`);
  }
  if (errors) check(errors.length === 0, `Chromium sees the page as installable${errors.length ? ': ' + errors.join(', ') : ''}`);
  await cdp.detach();
}

let exitCode = 0;
try {
  // 1. The menu, from nothing. What the network sent before it, gzipped as a server would.
  let t0 = Date.now();
  let menu = waitForLine(menuLine, 60000);
  const kept = waitForLine(/^(Not )?[Kk]ept for offline play/, 60000);
  served.length = 0;
  await page.goto(base, { waitUntil: 'load' });
  const first = await menu;
  const toMenu = Date.now() - t0;
  console.log(`time to menu: ${toMenu} ms (cold: first visit, ${first}); ` +
              `downloaded before it: ${downloadSize(served)}`);
  check(first.endsWith(': 0'), 'a first visit starts with no stars');
  await sleep(3000);  // the loading bar
  await page.screenshot({ path: path.join(shots, 'menu.png') });
  const keptLine = await kept.catch((e) => e.message);
  check(keptLine === 'Kept for offline play', `the page is kept for offline play after the start (${keptLine})`);
  await checkInstallable(page);
  const laterArt = await page.evaluate(() => FS.analyzePath('/assets/sprites/bg_egypt.png').exists);
  check(laterArt, 'the art fetched after the start has arrived');

  // The first touch starts the sound; Escape is the back key.
  await page.touchscreen.tap(8, 8);
  await sleep(500);
  const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  check(audio === 'running', `sound runs after the first touch (audio context: ${audio})`);

  // 2. Level 1, played by its replay.
  const won = waitForLine(/^Level Won!$/, 90000);
  const refused = waitForLine(/^Saved data not stored in the browser/, 90000);
  await page.goto(`${base}?scene=1&replay=replays/level01.txt`, { waitUntil: 'load' });
  // Once the game runs (its stored data read), the browser's storage refuses every write until
  // told otherwise, as when it is full.
  for (let i = 0; i < 200 && (await frameNumber()) < 1; i++) await sleep(50);
  await page.evaluate(() => {
    IDBFS.realGetDB = IDBFS.getDB;
    IDBFS.getDB = (name, done) => done(new Error('QuotaExceededError (test)'));
  });
  await sleep(1000);
  const f0 = await frameNumber(); const s0 = Date.now();
  await sleep(3000);
  const fps = ((await frameNumber()) - f0) / ((Date.now() - s0) / 1000);
  console.log(`level 1 frames per second: ${fps.toFixed(1)}`);
  let wonOk = true;
  await won.catch(() => { wonOk = false; });
  check(wonOk, 'level 1 is won by its replay ("Level Won!")');
  let failed = true;
  await refused.catch(() => { failed = false; });
  check(failed, 'a save the browser storage refuses is logged');
  const inMemory = await page.evaluate(() => JSON.parse(FS.readFile('/data/prefs.json', { encoding: 'utf8' })));
  check(JSON.stringify(inMemory).includes('MaxLevelReached'), 'the refused save is kept in memory');
  // Storage comes back: the progress reaches it without another save.
  const back = waitForLine(/^Saved data stored in the browser again$/, 20000);
  await page.evaluate(() => { IDBFS.getDB = IDBFS.realGetDB; });
  let stored = true;
  await back.catch(() => { stored = false; });
  check(stored && (await page.evaluate(() => Module.brasvelSavedCount)) > 0,
        'the kept save reaches the browser storage once it works again');
  await sleep(2000);  // the win panel comes in
  await page.screenshot({ path: path.join(shots, 'win.png') });

  // 3. Reload the menu: the progress is still there.
  t0 = Date.now();
  menu = waitForLine(menuLine, 60000);
  served.length = 0;
  await page.goto(base, { waitUntil: 'load' });
  const again = await menu;
  console.log(`time to menu: ${Date.now() - t0} ms (warm: a reload served by the service worker, ${again}); ` +
              `downloaded before it: ${downloadSize(served.splice(0))}`);
  check(Number(menuLine.exec(again)[1]) > 0, 'stars gained in level 1 are there after a reload');
  const prefs = await page.evaluate(() => FS.readFile('/data/prefs.json', { encoding: 'utf8' }));
  const max = JSON.parse(prefs).values?.MaxLevelReached ?? JSON.parse(prefs).MaxLevelReached;
  check(Number(max) >= 2, `level 2 is open after a reload (MaxLevelReached ${max})`);
  await sleep(3000);
  await page.screenshot({ path: path.join(shots, 'menu-after-reload.png') });

  // By hand, as a new visitor (a fresh profile: no progress, no prompts): touch and mouse work
  // the menu, and Escape is the back key. Play opens the chapters; Escape closes them again, so
  // the chapter and level buttons' places then hold nothing.
  const home = page;  // the first visitor's page, offline later
  const visitor = await browser.createBrowserContext();
  page = watch(await visitor.newPage());
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
  menu = waitForLine(menuLine, 60000);
  await page.goto(base, { waitUntil: 'load' });
  await menu;
  await sleep(3000);  // the loading bar
  const entered = () => log.some((l) => l === 'YEss!');
  await page.touchscreen.tap(640, 380);  // Play
  await sleep(600);
  await page.screenshot({ path: path.join(shots, 'chapters.png') });
  await page.keyboard.press('Escape');
  await sleep(600);
  await page.mouse.click(230, 265);  // where the first chapter was
  await sleep(600);
  await page.touchscreen.tap(370, 240);  // where level 1 would be
  await sleep(1500);
  check(!entered(), 'Escape goes back from the chapters to the main menu');
  await page.touchscreen.tap(640, 380);  // Play
  await sleep(600);
  await page.mouse.click(230, 265);  // the first chapter, by mouse
  await sleep(600);
  await page.screenshot({ path: path.join(shots, 'chapter1.png') });
  const level = waitForLine(/^YEss!$/, 10000);
  await page.touchscreen.tap(370, 240);  // level 1, by touch
  let inLevel = true;
  await level.catch(() => { inLevel = false; });
  check(inLevel, 'touch and mouse lead from the menu into level 1');

  // A phone held upright: the canvas follows the page's size and pixel ratio.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await sleep(1500);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvas[0] === 390 * 3 && canvas[1] === 844 * 3, `the canvas follows a resize and the pixel ratio (${canvas})`);
  await page.screenshot({ path: path.join(shots, 'portrait.png') });
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });

  // 4. An address cannot steer the game to a path outside its assets.
  const ignored = waitForLine(/^Page option ignored: replay=\.\.\//, 30000);
  const started = waitForLine(menuLine, 60000);
  await page.goto(`${base}?replay=../../etc/passwd`, { waitUntil: 'load' });
  let ignoredOk = true;
  await Promise.all([ignored, started]).catch(() => { ignoredOk = false; });
  check(ignoredOk, 'a replay outside the assets is ignored and the menu starts');

  // 5. A page opened straight into a later chapter's level starts with that chapter's art, which
  //    otherwise arrives after the start: on a first visit, with no service worker serving it.
  await page.close();
  page = watch(await (await browser.createBrowserContext()).newPage());
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
  const before = log.length;
  laterDelay = 3000;
  await page.goto(`${base}?scene=13`, { waitUntil: 'load' });
  for (let i = 0; i < 200 && (await frameNumber()) < 1; i++) await sleep(50);
  const egypt = await page.evaluate(() => FS.analyzePath('/assets/sprites/bg_egypt.png').exists);
  await sleep(1500);
  laterDelay = 0;
  const unseen = log.slice(before).filter((l) => /^(Texture not found|Scene file error)/.test(l));
  check(egypt && unseen.length === 0,
        `a later chapter's level opened by address has its art${unseen.length ? ': ' + unseen[0] : ''}`);

  // 6. Away and back, in level 1 with its sound on: hidden, the game pauses before the page's
  //    event is over (no frame comes while hidden, and the page may be ended unseen), its sound
  //    stops and what it saved goes to storage; shown again, it waits on its pause panel.
  await page.goto(`${base}?scene=1`, { waitUntil: 'load' });
  for (let i = 0; i < 200 && (await frameNumber()) < 1; i++) await sleep(50);
  await sleep(1500);
  await page.keyboard.press('KeyA');  // a gesture: the sound starts
  await sleep(500);
  const sound = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
  const saves = () => page.evaluate(() => Module.brasvelSavedCount);
  const setVisibility = (state) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
    console.log('test: visibility event over');
  }, state === 'hidden');
  const soundBefore = await sound();
  const savesBefore = await saves();
  const linesBefore = log.length;
  await setVisibility('hidden');
  await sleep(1000);
  const away = log.slice(linesBefore);
  check(away.indexOf('Application paused') >= 0 &&
        away.indexOf('Application paused') < away.indexOf('test: visibility event over'),
        'a hidden page pauses the game within the page\'s event');
  check(soundBefore === 'running' && (await sound()) === 'suspended', `a hidden page is silent (sound ${soundBefore}, then ${await sound()})`);
  check((await saves()) > savesBefore, 'a hidden page stores what was saved');
  const resumed = waitForLine(/^Application resumed$/, 5000);
  await setVisibility('visible');
  let cameBack = true;
  await resumed.catch(() => { cameBack = false; });
  await sleep(800);
  check(cameBack && (await sound()) === 'running', 'the page shown again hears the game resume, and its sound');
  await page.screenshot({ path: path.join(shots, 'back-from-hidden.png') });

  // 7. A phone, upright and turned, with a notch: the canvas and the safe area follow.
  const cdp = await page.createCDPSession();
  for (const [w, h, insets, name] of [[390, 844, { top: 47, bottom: 34, left: 0, right: 0 }, 'phone-portrait'],
    [844, 390, { top: 0, bottom: 21, left: 47, right: 47 }, 'phone-landscape']]) {
    let inset = true;
    const both = Object.fromEntries(Object.entries(insets).flatMap(([k, v]) => [[k, v], [`${k}Max`, v]]));
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: both }).catch((e) => {
      inset = false;
      console.log(`safe area: not emulated by this Chromium (${e.message})`);
    });
    await page.setViewport({ width: w, height: h, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await sleep(1500);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(size[0] === w * 3 && size[1] === h * 3, `${name}: the canvas is the screen's pixels (${size})`);
    if (inset) {
      const area = await page.evaluate(() => Module.brasvelSafeArea);
      const want = [insets.left, insets.top, insets.right, insets.bottom].map((v) => v * 3);
      check(JSON.stringify(area) === JSON.stringify(want), `${name}: the game's safe area is the notch's (${area})`);
    }
    await page.screenshot({ path: path.join(shots, `${name}.png`) });
  }
  // A finger neither scrolls, zooms nor selects, and a long press opens no menu.
  const feel = await page.evaluate(() => {
    const press = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    Module.canvas.dispatchEvent(press);
    const body = getComputedStyle(document.body);
    return { touch: getComputedStyle(Module.canvas).touchAction, select: body.userSelect,
             overscroll: body.overscrollBehaviorY, longPress: press.defaultPrevented ? 'blocked' : 'open',
             scrolls: document.scrollingElement.scrollHeight > innerHeight };
  });
  check(feel.touch === 'none' && feel.select === 'none' && feel.overscroll === 'none' &&
        feel.longPress === 'blocked' && !feel.scrolls, `the page stands still under a finger (${JSON.stringify(feel)})`);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} }).catch(() => {});
  await cdp.detach();
  await page.close();

  // 8. The network off: the first visitor comes back to the menu with the progress, and wins
  //    level 1 again, from what the service worker kept.
  page = watch(await browser.newPage());
  await home.close();
  networkOff = true;
  await page.setOfflineMode(true);
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
  t0 = Date.now();
  menu = waitForLine(menuLine, 60000);
  const arrivedBefore = arrived;
  await page.goto(base, { waitUntil: 'load' });
  const offline = await menu;
  console.log(`time to menu: ${Date.now() - t0} ms (warm: offline, ${offline})`);
  check(Number(menuLine.exec(offline)[1]) > 0 && arrived === arrivedBefore,
        `offline, the menu opens with the progress kept (${arrived - arrivedBefore} requests left the page)`);
  // The phone's motor, as the page sees it: each buzz asked for is kept.
  await page.evaluateOnNewDocument(() => {
    window.testBuzzes = [];
    navigator.vibrate = (ms) => { window.testBuzzes.push(ms); return true; };
  });
  const wonOffline = waitForLine(/^Level Won!$/, 90000);
  await page.goto(`${base}?scene=1&replay=replays/level01.txt`, { waitUntil: 'load' });
  let offlineWin = true;
  await wonOffline.catch(() => { offlineWin = false; });
  check(offlineWin, 'offline, level 1 is won by its replay');
  const buzzes = await page.evaluate(() => window.testBuzzes);
  check(buzzes.length === 3 && buzzes.every((ms) => ms > 0 && ms <= 50), `each star buzzes the phone briefly (${buzzes})`);
  await sleep(1000);
  const storedOffline = await page.evaluate(() => Module.brasvelSavedCount);
  menu = waitForLine(menuLine, 60000);
  await page.goto(base, { waitUntil: 'load' });
  const afterOffline = await menu;
  check(storedOffline > 0 && Number(menuLine.exec(afterOffline)[1]) >= Number(menuLine.exec(offline)[1]),
        `offline, the win's progress is stored (${storedOffline} saves; then ${afterOffline})`);

  // 9. A new build on the server: the open page stays wholly with the old one while the new
  //    one is cached; the next visit runs the new one, and the old cache is gone.
  await page.setOfflineMode(false);
  networkOff = false;
  nextBuild = true;
  menu = waitForLine(menuLine, 60000);
  await page.goto(base, { waitUntil: 'load' });
  await menu;
  let waiting = false;
  for (let i = 0; i < 120 && !waiting; i++) {
    waiting = await page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration())?.waiting);
    if (!waiting) await sleep(250);
  }
  const oldPage = await page.evaluate(() => document.documentElement.outerHTML);
  check(waiting && !oldPage.includes(NEXT_MARK), 'the new build is cached while the open page keeps the old one');
  const next = watch(await browser.newPage());
  await page.close();
  page = next;
  await sleep(1500);
  menu = waitForLine(menuLine, 60000);
  await page.goto(base, { waitUntil: 'load' });
  await menu;
  const newPage = await page.evaluate(() => document.documentElement.outerHTML);
  const cachesLeft = await page.evaluate(() => caches.keys());
  check(newPage.includes(NEXT_MARK) && cachesLeft.length === 1 && cachesLeft[0].endsWith('-next'),
        `the next visit runs the new build, its cache alone kept (${cachesLeft.join(', ')})`);

  // 10. A shared replay's link: the page opened with it watches the level, which ends as the
  //     same replay ends on the desktop; a damaged link is refused on screen. The link is made
  //     here as the game makes it (the replay after a scene line, deflated, base64url).
  const shared = (scene, text) => '1.' + zlib.deflateSync(Buffer.from(`scene ${scene}\n${text}`), { level: 9 }).toString('base64url');
  // Timed to frame 400, well past the level's end, as a kept replay is to its win: the frames
  // after a replay's last line would run at the browser's own frame times.
  const code = shared('Level07', fs.readFileSync(path.join(here, '..', '..', 'assets', 'replays', 'level07.txt'), 'utf8') +
                      '400 time 0.016666668\n');
  const wantEnd = desktopEnds
    ? fs.readFileSync(desktopEnds, 'utf8').split('\n').find((l) => l.startsWith('Level 7 ended at frame'))
    : null;
  const watchedEnd = waitForLine(/^Level 7 ended at frame/, 90000);
  const watching = waitForLine(/^Watching a replay of level 7$/, 60000);
  await page.goto('about:blank');
  await page.goto(`${base}#watch=${code}`, { waitUntil: 'load' });
  let watchedOk = true;
  await watching.catch(() => { watchedOk = false; });
  const gotEnd = await watchedEnd.catch((err) => `no end line (${err.message})`);
  check(watchedOk && (wantEnd ? gotEnd === wantEnd : / won, 3 stars/.test(gotEnd)),
        `a shared link plays its level as the desktop does (${gotEnd}${wantEnd ? `; desktop ${wantEnd}` : ''})`);
  const fragmentLeft = await page.evaluate(() => location.hash);
  check(fragmentLeft === '', 'the link\'s fragment is taken off the address once read');
  await sleep(1500);
  await page.screenshot({ path: path.join(shots, 'shared-watch.png') });
  const flipped = code.slice(0, 40) + (code[40] === 'A' ? 'B' : 'A') + code.slice(41);
  const refusal = waitForLine(/^Toast: This replay won't play:(\\n|\n)damaged/, 60000);
  await page.goto('about:blank');
  await page.goto(`${base}#watch=${flipped}`, { waitUntil: 'load' });
  let refusedOk = true;
  await refusal.catch(() => { refusedOk = false; });
  check(refusedOk, 'a damaged link is refused with a message on screen');
  await sleep(500);
  await page.screenshot({ path: path.join(shots, 'shared-refused.png') });

  // 4. The same replay, the same end: physics in the browser agrees with the desktop's to the bit.
  if (desktopEnds) {
    const expected = fs.readFileSync(desktopEnds, 'utf8').split('\n').filter((l) => l.trim());
    const differ = [];
    for (const want of expected) {
      const n = Number(/^Level (\d+) ended/.exec(want)?.[1]);
      const ended = waitForLine(new RegExp(`^Level ${n} ended at frame`), 60000);
      await page.goto(`${base}?scene=${n}&replay=replays/level${String(n).padStart(2, '0')}.txt`,
                      { waitUntil: 'load' });
      const got = await ended.catch((err) => `no end line (${err.message})`);
      if (got !== want) differ.push(`desktop "${want}", browser "${got}"`);
    }
    for (const d of differ) console.log(`  differs: ${d}`);
    check(expected.length > 0 && differ.length === 0,
          `every stored solution ends in the browser as on the desktop (${expected.length - differ.length} of ${expected.length} the same)`);
  }
} catch (e) {
  check(false, `browser run: ${e.message}`);
} finally {
  fs.writeFileSync(path.join(shots, 'console.txt'), log.join('\n') + '\n');
  const problems = log.filter((l) => /PAGE ERROR|Aborted|exception/i.test(l));
  check(problems.length === 0, `no page errors${problems.length ? ': ' + problems.slice(0, 3).join(' | ') : ''}`);
  // Every picture and sound the runs asked for was there and decoded (the sounds travel as Ogg
  // Vorbis, the art in two downloads).
  const missing = log.filter((l) => /^(Texture|Sound|Music|Font) not (found|created)/.test(l));
  check(missing.length === 0, `every picture and sound loads${missing.length ? ': ' + missing.slice(0, 3).join(' | ') : ''}`);
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  console.log(`screenshots and console log: ${shots}`);
  console.log(`${results.passed} passed, ${results.failed} failed`);
  if (results.failed) exitCode = 1;
}
process.exit(exitCode);
