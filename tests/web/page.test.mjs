// The web page in headless Chromium (Debian's, WebGL 2 through SwiftShader), driven by touch:
//   1. a fresh save boots to the menu; the intro and the tutorial are skipped by taps
//   2. a reload keeps that progress (the tutorial does not come back)
//   3. taps lead into the first hunt; one finger drags the stick while a second taps Bite; the
//      wolf moves and the daily distance counters grow
//   4. a reload keeps the distance counted
// Screenshots of the menu and the hunt go to SHOTS and must not be blank. Timings (menu drawn,
// frame times) are printed, never asserted.
//
//   node page.test.mjs PAGE_DIR SHOTS_DIR
import puppeteer from 'puppeteer-core';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const pageDir = path.resolve(process.argv[2] ?? '../../build/web');
const shotsDir = path.resolve(process.argv[3] ?? '../../build/web-shots');
fs.mkdirSync(shotsDir, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A plain static server on a loopback port, like any static host.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  const file = path.join(pageDir, path.normalize(name === '/' ? '/index.html' : name));
  if (!file.startsWith(pageDir)) { res.writeHead(403); res.end(); return; }
  fs.readFile(file, (err, data) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    res.end(data);
  });
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/`;

const args = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
  '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--autoplay-policy=no-user-gesture-required'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'fh-web-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args, userDataDir,
  defaultViewport: { width: 1280, height: 720, hasTouch: true },
});
const log = [];
let passed = 0, failed = 0;

try {
  const page = await browser.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  const cdp = await page.createCDPSession();

  // A hook's answer, or null while the page has no game yet.
  const call = (name, arg) => page.evaluate((name, arg) => {
    const m = window.Module;
    if (!m || !m['_' + name] || !m.UTF8ToString) return null;
    const text = arg === null ? m.UTF8ToString(m['_' + name]()) : m.UTF8ToString(m.ccall(name, 'number', ['string'], [arg]));
    return JSON.parse(text);
  }, name, arg ?? null).catch(() => null);
  const state = () => call('fh_test_state');
  const stored = (key) => call('fh_test_store', key);
  async function until(what, test, ms) {
    const end = Date.now() + ms;
    for (;;) {
      const v = await test();
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; state ${JSON.stringify(await state())}`);
      await sleep(100);
    }
  }
  // A target's point on the page, in CSS pixels, once it is shown.
  async function pointOf(words, ms = 20000) {
    const t = await until(words, async () => { const t = await call('fh_test_target', words); return t?.shown && t; }, ms);
    const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
    return { x: box[0] + t.x * box[2], y: box[1] + t.y * box[3] };
  }
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  async function tap(words) {
    const p = await pointOf(words);
    await touch('touchStart', [{ x: p.x, y: p.y, id: 1 }]);
    await sleep(120);
    await touch('touchEnd', []);
    await sleep(400);
  }
  // Not blank: the picture has many colours and no one colour covers nearly all of it.
  // A scene may show its loading panel for a few seconds first: up to 20 s for a picture.
  async function shot(name, ms = 20000) {
    const end = Date.now() + ms;
    for (;;) {
      try { return await shotOnce(name); } catch (e) { if (Date.now() > end) throw e; }
      await sleep(1000);
    }
  }
  async function shotOnce(name) {
    const file = path.join(shotsDir, name);
    const png = await page.screenshot({ path: file });
    const stats = await page.evaluate(async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, img.width, img.height).data;
      const counts = new Map();
      for (let i = 0; i < d.length; i += 16) {
        const k = (d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | d[i + 2] >> 3;
        counts.set(k, (counts.get(k) ?? 0) + 1);
      }
      return { colours: counts.size, top: Math.max(...counts.values()) / (d.length / 16) };
    }, Buffer.from(png).toString('base64'));
    console.log(`screenshot ${file}: ${stats.colours} colours, the commonest covers ${(stats.top * 100).toFixed(1)}%`);
    assert.ok(stats.colours > 50 && stats.top < 0.9, `${name} looks blank`);
  }
  async function check(name, body) {
    try { await body(); passed++; console.log(`ok: ${name}`); }
    catch (e) { failed++; console.log(`FAILED: ${name}: ${e.stack}`); await page.screenshot({ path: path.join(shotsDir, 'failed.png') }).catch(() => {}); }
  }

  await check('a fresh save boots to the menu, and the intro and the tutorial are skipped by taps', async () => {
    const start = Date.now();
    await page.goto(url);
    await until('the boot splash', async () => (await state())?.scene === 'Boot', 15000);
    console.log(`boot splash drawn ${(Date.now() - start) / 1000} s after navigation`);
    await until('the menu', async () => (await state())?.scene === 'MainMenu', 30000);
    console.log(`menu drawn ${(Date.now() - start) / 1000} s after navigation`);
    await tap('bound AnimationEnd.AnimEnd');
    await tap('Canvas/ProfilePanel/LaterBtn');
    await tap('bound TutorialScript.skipbtnclicked');
    await until('the tutorial stored as seen', async () => (await stored('Tutorial')) === 1, 10000);
  });

  await check('a reload keeps the progress', async () => {
    await until('the save copied to the browser', () => page.evaluate(() => (Module.saveFlushes ?? 0) > 1), 10000);
    await sleep(500);
    await page.reload();
    await until('the menu', async () => (await state())?.scene === 'MainMenu', 40000);
    assert.equal(await stored('Tutorial'), 1);
    assert.equal(await stored('MainMenuAnim'), 1);
    await sleep(1500);
    await shot('menu.png');
  });

  let distance = 0;
  await check('touch: taps into the first hunt, a finger on the stick and a second on Bite move the wolf and count distance', async () => {
    await tap('bound RealTimeScript.CrossClick').catch(() => {});
    await tap('bound SceneActions.Show Canvas/AnimalSelection');
    await tap('bound CarSelectionScript.SelectButtonClicked');
    await tap('bound LevelSelectionScript.LevelButtonClicked 1');
    await until('the hunt', async () => (await state())?.scene === 'Gameplay', 30000);
    await tap('bound GameplayHandlerScript.ObjectiveOkBtnClicked');
    const before = await until('the wolf', async () => (await state())?.wolf && (await state()), 10000);
    const stick = await pointOf('HUD/GameplayButtons/MoveStick');
    const bite = await pointOf('HUD/GameplayButtons/BiteButton');
    await touch('touchStart', [{ x: stick.x, y: stick.y, id: 1 }]);
    for (let i = 1; i <= 10; i++) {
      await touch('touchMove', [{ x: stick.x, y: stick.y - 6 * i, id: 1 }]);
      await sleep(30);
    }
    // Held up; the second finger taps Bite while the first stays on the stick.
    await sleep(1000);
    await touch('touchStart', [{ x: stick.x, y: stick.y - 60, id: 1 }, { x: bite.x, y: bite.y, id: 2 }]);
    await sleep(150);
    // The points still down: the second finger lifts, the first stays on the stick.
    await touch('touchMove', [{ x: stick.x, y: stick.y - 60, id: 1 }]);
    await sleep(1500);
    await shot('hunt.png');
    await touch('touchEnd', []);
    const after = await state();
    const moved = Math.hypot(after.wolf[0] - before.wolf[0], after.wolf[2] - before.wolf[2]);
    console.log(`wolf moved ${moved.toFixed(2)} units; Distance2 ${before.distance2} -> ${after.distance2}`);
    assert.ok(moved > 1, `the wolf moved only ${moved}`);
    assert.ok(after.distance2 > before.distance2 && after.distance5 > before.distance5, 'no distance was counted');
    distance = after.distance2;
    const times = await page.evaluate(() => new Promise((done) => {
      const t = []; let last = performance.now();
      const step = (now) => { t.push(now - last); last = now; if (t.length < 60) requestAnimationFrame(step); else done(t); };
      requestAnimationFrame(step);
    }));
    times.sort((a, b) => a - b);
    console.log(`hunt frames in the browser: median ${times[30].toFixed(1)} ms over 60 frames`);
  });

  await check('a reload keeps the distance counted', async () => {
    // Past the half second floats gather for, so the last distance is committed and flushed;
    // both sides read through the same hook, so they compare digit for digit.
    await sleep(1500);
    const before = await stored('Distance2');
    await page.reload();
    await until('the menu', async () => (await state())?.scene === 'MainMenu', 40000);
    const kept = await stored('Distance2');
    assert.ok(before >= distance * 0.999 && distance > 0, `Distance2 ${before} before the reload, ${distance} counted`);
    assert.ok(kept >= before, `Distance2 ${kept} after the reload, ${before} before`);
  });
} finally {
  await browser.close();
  server.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
  if (failed) console.log('page log:\n  ' + log.slice(-40).join('\n  '));
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
