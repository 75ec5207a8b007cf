// The web page in headless Chromium (Debian's, WebGL 2 through SwiftShader) at a phone's size in
// landscape, driven by touch, from a static host sending the build's precompressed copies:
//   1. a fresh save over a slow link: one bar counts the whole download in percent, then the
//      caption names the start; the console shows no error; the intro is skipped by a tap
//   2. a tap on the profile's name field focuses the page's input (what opens a phone's
//      keyboard); typed and composed text reaches the field, Enter lets it go; the tutorial is
//      skipped, and the page has asked for persistent storage
//   2b. the menu's controls measured in CSS px: a thumb (48 px) on their smaller side, 8 px apart
//   3. installable: Chrome's installability check finds nothing; the manifest, its icons (192,
//      512, maskable 512) and the favicon are served
//      and with a phone's safe-area insets the canvas (the HUD and every screen) keeps inside them
//   4. a reload keeps that progress; the menu's More apps opens its store page in a new tab
//   5. offline: once the service worker holds the page, a reload with the network off (DevTools,
//      and a host that answers nothing) loads from it alone; 6 to 8 are played offline
//   6. taps lead into the first hunt (its navigation mesh from the page's data; no key's name
//      under the pause control); one finger drags the stick while a second taps Bite; the wolf
//      moves and the daily distance counters grow
//   7. turned upright, the running hunt pauses (nothing moves); turned back, the pause dialog shows
//   8. level 1 is played to its end by the stick alone, steered along the minimap's markers: the
//      complete dialog shows and the stored level moves on to 2
//   9. Next leads into level 2; the tab is closed at once while the stick is held, and a new tab
//      finds the distance that still waited for its commit, and level 2
//  10. the remote ad switch is fetched on every load: a document, a 404, no network and a broken
//      document (served by the test's own host) each end as the game logs them
//  11. a second tab is refused while the first plays; Play here takes the game over with its
//      progress, and the first tab's later taps and hiding write nothing
//  12. a write the browser storage refuses shows the red strip; the retry lands and clears it
//  13. EXIT leaves a live page saying the game is closed; Play on starts it again, with the
//      setting written while the storage refused it
//  14. level 1's hunt with the 3D view pinned to the whole window (the page's address:
//      ?render-scale=1), its frames timed by the page from their start to a finished GL pipeline
//      at 844x390 and 1280x720; with FERNHOLLOW_DESKTOP (the desktop build's fernhollow), that
//      build's own frame statistics of the same hunt, scale and window under Mesa's llvmpipe on a
//      virtual display beside them, three pairs a size (the median of their ratios printed last)
// Screenshots of the menu and the hunt go to SHOTS and must not be blank. Timings (page size,
// splash and menu drawn, frame times and their ratio to the desktop's) are printed, never asserted.
// Lighthouse's figures are the audit's (page-audit.mjs, `scripts/build.sh audit`), run after this.
//
//   node page.test.mjs PAGE_DIR SHOTS_DIR      (CHROMIUM: the browser, default /usr/bin/chromium)
import puppeteer from 'puppeteer-core';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { servePage, chromiumArgs } from './page-host.mjs';
import { followMarkers } from './follow-markers.mjs';
import { inPage, pageHook } from './page-hook.mjs';

const pageDir = path.resolve(process.argv[2] ?? '../../build/web');
const shotsDir = path.resolve(process.argv[3] ?? '../../build/web-shots');
fs.mkdirSync(shotsDir, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// The desktop build's milliseconds per frame (its --frame-stats) in level 1's hunt at a 3D scale
// of 1 in a WIDTH x HEIGHT window on a virtual display, software-rendered by Mesa: the last 60
// frames of 90 drawn as fast as they come once the objective is closed and the view has settled.
function desktopFrames(program, width, height) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fh-desktop-'));
  try {
    fs.writeFileSync(path.join(dir, 'window.txt'), `${width} ${height} 0\n`);
    const script = path.join(dir, 'hunt.fhs');
    fs.writeFileSync(script, 'wait 2.5\ntap bound GameplayHandlerScript.ObjectiveOkBtnClicked\nwait 1.5\n');
    const scriptFrames = 4 * 60;  // the script's 4 s, a frame each sixtieth of a second of game
    const stats = path.join(dir, 'frames.tsv');
    const env = { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1', GALLIUM_DRIVER: 'llvmpipe', SDL_AUDIODRIVER: 'dummy' };
    delete env.FERNHOLLOW_SHADOWS;
    execFileSync('xvfb-run', ['-a', '-s', `-screen 0 ${width}x${height}x24`, program, 'play', '--save', path.join(dir, 'save.db'),
      '--start-scene', 'Gameplay', '--script', script, '--frames', String(scriptFrames + 90), '--frame-stats', stats,
      '--render-scale', '1'], { env, stdio: 'ignore', timeout: 120000 });
    const lines = fs.readFileSync(stats, 'utf8').trim().split('\n').slice(-60);
    assert.equal(lines.length, 60, `the desktop build wrote ${lines.length} frames`);
    return lines.map((l) => Number(l.split('\t')[0]));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The page on a static host serving the build's precompressed copies (page-host.mjs). The host
// also serves the ad switch document beside the page, as each load's case says (adSwitch), and
// while `offline` is set it answers nothing at all: whatever the page gets then, the service
// worker gave it.
let adSwitch = { status: 200, body: '{"com.example.other": "1.0", "note": "served by the page test"}' };
let offline = false;
const offlineRequests = [];
const { server, url } = await servePage(pageDir, (req, res) => {
  const name = new URL(req.url, 'http://localhost').pathname;
  if (offline) {
    offlineRequests.push(name);
    req.socket.destroy();
    return true;
  }
  if (name !== '/ad-switch.json') return false;
  res.writeHead(adSwitch.status, { 'Content-Type': 'application/json' });
  res.end(adSwitch.body);
  return true;
});

// What a phone downloads from a host that sends the precompressed copies.
const copies = (suffix) => fs.readdirSync(pageDir).filter((f) => f.endsWith(suffix)).reduce((sum, f) => sum + fs.statSync(path.join(pageDir, f)).size, 0);
console.log(`the page served compressed: ${(copies('.br') / 1e6).toFixed(2)} MB as Brotli, ${(copies('.gz') / 1e6).toFixed(2)} MB as gzip`);

const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'fh-web-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: chromiumArgs(), userDataDir,
  // A phone held sideways (CSS pixels; one device pixel each, to keep the software renderer quick).
  defaultViewport: { width: 844, height: 390, isMobile: true, hasTouch: true },
});
const log = [];
const consoleErrors = [];
let passed = 0, failed = 0;
// Each load of the page: the ad switch case it was served and where its log lines begin.
const loads = [];
let page, cdp;

async function openPage() {
  page = await browser.newPage();
  page.on('console', (m) => {
    log.push(m.text());
    if (m.type() === 'error') consoleErrors.push(m.text());
  });
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  cdp = await page.createCDPSession();
  // The phone's vibrator, recorded: what the game asked of it, in order.
  await page.evaluateOnNewDocument(() => {
    window.fhTestVibrations = [];
    navigator.vibrate = (pattern) => { window.fhTestVibrations.push(pattern); return true; };
  });
}
async function load(adSwitchCase, how) {
  adSwitch = adSwitchCase;
  loads.push({ adSwitch: adSwitchCase, from: log.length });
  await how();
}

try {
  await openPage();

  const { call, state, stored } = pageHook(() => page);
  // The states of the page's audio contexts (web/audio-unlock.js).
  const audioIs = (wanted) => async () => {
    const a = await inPage(page, () => window.fhAudioStates?.() ?? []).catch(() => []);
    return a.length > 0 && a.every((s) => s === wanted);
  };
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
    const box = await inPage(page, () => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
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
  // From the menu into a hunt of `level`, past its objective.
  async function intoHunt(level) {
    await tap('bound RealTimeScript.CrossClick').catch(() => {});
    await tap('bound SceneActions.Show Canvas/AnimalSelection');
    await tap('bound CarSelectionScript.SelectButtonClicked');
    await tap(`bound LevelSelectionScript.LevelButtonClicked ${level}`);
    await until('the hunt', async () => (await state())?.scene === 'Gameplay', 30000);
    await tap('bound GameplayHandlerScript.ObjectiveOkBtnClicked');
    return until('the wolf', async () => { const s = await state(); return s?.wolf && s; }, 10000);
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
    const stats = await inPage(page, async (b64) => {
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

  // The stick held by one finger, pushed toward a world direction: the push turned back by the
  // heading the stick steers by (stick up walks the wolf along the heading), measured from where
  // the stick's base is now.
  let stickDown = false;
  async function push(worldAngle, heading, amount = 1) {
    const base = await pointOf('@SimpleJoystick.JoystickBase', 2000);
    const a = (worldAngle - heading) * Math.PI / 180;
    const radius = 34 * amount;  // CSS pixels; the stick's full push is near 27 at this size
    const p = { x: base.x + Math.sin(a) * radius, y: base.y - Math.cos(a) * radius, id: 1 };
    if (!stickDown) {
      await touch('touchStart', [{ x: base.x, y: base.y, id: 1 }]);
      stickDown = true;
    }
    await touch('touchMove', [p]);
  }
  async function release() {
    if (stickDown) await touch('touchEnd', []);
    stickDown = false;
  }

  await check('a fresh save boots to the menu: one bar counts the whole download in percent, then each wait is named; the sound waits for the first tap; no console error', async () => {
    const start = Date.now();
    // A slow link, so the bar has time to move: about 2 s for the page's 1.6 MB.
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20, downloadThroughput: 800000, uploadThroughput: 800000 });
    await load({ status: 200, body: '{"com.example.other": "1.0", "note": "served by the page test"}' }, () => page.goto(url, { waitUntil: 'domcontentloaded' }));
    const captions = [];
    for (const end = Date.now() + 60000; Date.now() < end;) {
      const now = await inPage(page, () => [document.getElementById('status').textContent, document.getElementById('loading').hidden]).catch(() => null);
      if (now && captions[captions.length - 1] !== now[0]) captions.push(now[0]);
      if (now?.[1]) break;
      await sleep(30);
    }
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    console.log(`the loading screen said: ${captions.join(' | ')}`);
    const percents = captions.map((c) => /^Downloading (\d+)%$/.exec(c)?.[1]).filter(Boolean).map(Number);
    assert.ok(percents.length >= 4, `the bar moved only through ${percents.join(', ')}`);
    assert.deepEqual(percents, [...percents].sort((a, b) => a - b), 'the bar went backwards');
    assert.ok(percents[percents.length - 1] >= 90, `the bar stopped at ${percents[percents.length - 1]}%`);
    assert.ok(captions.indexOf('Starting the game') > captions.indexOf(`Downloading ${percents[percents.length - 1]}%`), 'the start was not named after the download');
    await until('the boot splash', async () => (await state())?.scene === 'Boot', 15000);
    console.log(`boot splash drawn ${(Date.now() - start) / 1000} s after navigation (a throttled link)`);
    await until('the menu', async () => (await state())?.scene === 'MainMenu', 30000);
    console.log(`menu drawn ${(Date.now() - start) / 1000} s after navigation (the boot sequence loads it 6.5 s into the splash)`);
    // The page has made its sound by now but, with no gesture yet, the browser holds it.
    assert.ok(await audioIs('suspended')(), `audio ${JSON.stringify(await inPage(page, () => window.fhAudioStates?.()))} before the first tap`);
    await tap('bound AnimationEnd.AnimEnd');
    await until('audio running after the first tap', audioIs('running'), 5000);
    assert.deepEqual(consoleErrors, [], 'the console showed errors on a clean load');
  });

  await check("the profile's name field: a tap focuses the page's input (the phone's keyboard), and typed and composed text reaches the field", async () => {
    await tap('Canvas/ProfilePanel/NameField');
    const focused = await inPage(page, () => {
      const e = document.activeElement;
      return e && { id: e.id, editable: e.tagName === 'INPUT' && !e.readOnly && !e.disabled };
    });
    assert.ok(focused?.editable, `the tap focused ${JSON.stringify(focused)}, no editable element`);
    await page.keyboard.type('Ulf');
    await cdp.send('Input.imeSetComposition', { text: 'e', selectionStart: 1, selectionEnd: 1 });
    await until('the composed letter in the field', async () => (await call('fh_test_target', 'Canvas/ProfilePanel/NameField'))?.text === 'Ulfe', 3000);
    await cdp.send('Input.insertText', { text: 'é' });
    await until('the typed name in the field', async () => (await call('fh_test_target', 'Canvas/ProfilePanel/NameField'))?.text === 'Ulfé', 3000);
    await page.keyboard.press('Enter');
    await until('the field let go', async () => (await call('fh_test_target', 'Canvas/ProfilePanel/NameField'))?.focused === false, 3000);
    assert.notEqual(await inPage(page, () => document.activeElement?.id), 'typing', 'Enter left the keyboard open');
    await shot('name.png');
    await tap('Canvas/ProfilePanel/LaterBtn');
    await tap('bound TutorialScript.skipbtnclicked');
    await until('the tutorial stored as seen', async () => (await stored('Tutorial')) === 1, 10000);
    await until('persistent storage asked for, once there is progress', () => inPage(page, () => Module.persistAsked === true), 10000);
  });

  await check("a phone's layout: the menu's controls are a thumb tall and a thumb's gap apart, in CSS px", async () => {
    // A target's rectangle on the page in CSS px, shown or not (the chest's dialog may be over
    // the menu: the page's layout is what is measured).
    const rectOf = async (words) => {
      const t = await call('fh_test_target', words);
      assert.ok(t && !t.error, `${words}: ${JSON.stringify(t)}`);
      const box = await inPage(page, () => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.width, r.height]; });
      const w = t.w * box[0], h = t.h * box[1];
      return { left: t.x * box[0] - w / 2, top: t.y * box[1] - h / 2, w, h };
    };
    const gap = (a, b) => Math.hypot(Math.max(0, b.left - (a.left + a.w), a.left - (b.left + b.w)),
                                     Math.max(0, b.top - (a.top + a.h), a.top - (b.top + b.h)));
    const pairs = [['PlayBtn', 'ShopBtn'], ['ShopBtn', 'DailyQuestsBtn'], ['MoreAppsBtn', 'RateUsBtn'], ['RateUsBtn', 'ExitBtn'],
                   ['Settings/Quality1', 'Settings/Quality2'], ['Settings/SoundOnBtn', 'Settings/SoundOffBtn'],
                   ['Settings/SoundOnBtn', 'Settings/VibrationOnBtn']];
    const sizes = [];
    for (const [a, b] of pairs) {
      const ra = await rectOf(`Canvas/MainMenuItems/${a}`), rb = await rectOf(`Canvas/MainMenuItems/${b}`);
      for (const [name, r] of [[a, ra], [b, rb]]) {
        sizes.push(`${name} ${r.w.toFixed(0)}x${r.h.toFixed(0)}`);
        assert.ok(Math.min(r.w, r.h) >= 48, `${name} is ${r.w.toFixed(1)} x ${r.h.toFixed(1)} CSS px`);
      }
      assert.ok(gap(ra, rb) >= 8, `${a} and ${b} are ${gap(ra, rb).toFixed(1)} CSS px apart`);
    }
    console.log(`menu controls at 844 x 390, CSS px: ${[...new Set(sizes)].join(', ')}`);
  });

  await check('installable: no installability errors; the manifest, its icons and the favicon are served', async () => {
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const found = await inPage(page, async () => {
      const sizeOf = async (href) => {
        const r = await fetch(href);
        const b = new DataView(await r.arrayBuffer());
        return r.ok && r.headers.get('Content-Type') === 'image/png' ? [b.getUint32(16), b.getUint32(20)] : null;
      };
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const icons = [];
      for (const icon of manifest.icons) icons.push({ ...icon, got: await sizeOf(new URL(icon.src, location.href).href) });
      return { manifest, icons, favicon: await sizeOf(document.querySelector('link[rel=icon]').href) };
    });
    const m = found.manifest;
    assert.ok(m.name && m.short_name && m.start_url && m.theme_color && m.background_color, JSON.stringify(m));
    assert.ok(['fullscreen', 'standalone'].includes(m.display) && m.orientation === 'landscape', JSON.stringify(m));
    for (const [size, purpose] of [[192, 'any'], [512, 'any'], [512, 'maskable']]) {
      const icon = found.icons.find((i) => i.sizes === `${size}x${size}` && i.purpose === purpose);
      assert.deepEqual(icon?.got, [size, size], `no ${size} px ${purpose} icon served`);
    }
    assert.deepEqual(found.favicon, [32, 32]);
  });

  await check('the canvas, and with it the HUD and every screen, keeps out of the safe area (a cut-out, round corners)', async () => {
    const fits = (left, right, bottom) => inPage(page, (left, right, bottom) => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return r.left === left && r.right === right && r.bottom === bottom &&
        Module.canvas.width === right - left && Module.canvas.height === bottom;
    }, left, right, bottom);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 44, right: 30, top: 0, bottom: 21 } });
    await until('the canvas inside the insets, drawn at its size', () => fits(44, 814, 369), 5000);
    await sleep(500);
    await shot('safe-area.png');
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
    await until('the canvas over the whole page again', () => fits(0, 844, 390), 5000);
  });

  await check('a reload keeps the progress; More apps opens its store page in a new tab', async () => {
    await until('the save copied to the browser', () => inPage(page, () => (Module.saveFlushes ?? 0) > 1), 10000);
    await sleep(500);
    await load({ status: 404, body: 'not here' }, () => page.reload());
    await until('the menu', async () => (await state())?.scene === 'MainMenu', 40000);
    assert.equal(await stored('Tutorial'), 1);
    assert.equal(await stored('MainMenuAnim'), 1);
    await sleep(1500);
    await shot('menu.png');
    // A new tab, not the service worker the reload may start at the same time.
    const opened = [];
    const onTarget = (t) => { if (t.type() === 'page') opened.push(t); };
    browser.on('targetcreated', onTarget);
    try {
      await tap('bound RealTimeScript.CrossClick').catch(() => {});
      await tap('bound MainMenuScript.MoreAppsBtn');
      const target = await until('a new tab', async () => opened.find((t) => t.url() !== 'about:blank'), 5000).catch(() => opened[0]);
      assert.ok(target, 'no tab was opened');
      assert.equal(target.url(), 'https://play.google.com/store/search?c=apps&q=pub:Fernhollow%20Games');
    } finally {
      browser.off('targetcreated', onTarget);
      for (const t of opened) await (await t.page().catch(() => null))?.close();
      await page.bringToFront();
    }
  });

  await check('offline: once the worker holds the page, a reload with the network off loads from it alone and plays', async () => {
    await until('the offline copy installed', () => inPage(page, () => navigator.serviceWorker.getRegistration().then((r) => !!r?.active && !r.installing && !r.waiting)), 60000);
    offline = true;
    await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await load({ status: 'offline', body: '' }, () => page.reload());
    await until('the menu, offline', async () => (await state())?.scene === 'MainMenu', 40000);
    assert.equal(await stored('Tutorial'), 1, 'the offline start lost the progress');
    // The browser looks for a newer worker and the game for its ad switch: neither is the page's.
    const reached = offlineRequests.filter((name) => name !== '/ad-switch.json' && name !== '/sw.js');
    assert.deepEqual(reached, [], 'files the worker did not serve');
    // The hunts below are played offline too; the network comes back before the tab is closed.
  });

  let distance = 0;
  await check('touch: taps into the first hunt, a finger on the stick and a second on Bite move the wolf and count distance', async () => {
    // Frame to frame as the page's animation frames come, from the taps into the hunt (the
    // loading overlay's five seconds, the hunt's first frames, the objective's OK) to the wolf
    // standing in it: a figure, printed.
    await inPage(page, () => {
      window.fhFrameGaps = [];
      let last = performance.now();
      const tick = (now) => {
        window.fhFrameGaps.push(now - last);
        last = now;
        if (!window.fhFramesStop) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    const before = await intoHunt(1);
    const gaps = await inPage(page, () => { window.fhFramesStop = true; return window.fhFrameGaps; });
    console.log(`the first hunt from the level button to the wolf in it: ${gaps.length} frames, median ${median(gaps).toFixed(1)} ms, ` +
      `longest ${Math.max(...gaps).toFixed(0)} ms, ${gaps.filter((g) => g > 100).length} over 100 ms, ${gaps.filter((g) => g > 50).length} over 50 ms`);
    assert.equal(before.navigation, 'shipped', 'the hunt did not load its navigation mesh from the page\'s data: ' +
      log.filter((line) => line.startsWith('Navigation:')).join(' | '));
    // A finger has no Escape: the key's hint under the pause control shows nothing.
    assert.equal((await call('fh_test_target', 'HUD/GameplayButtons/PauseKey'))?.label, '', 'the pause key is named on a touch screen');
    const stick = await pointOf('HUD/GameplayButtons/MoveStick');
    const bite = await pointOf('HUD/GameplayButtons/BiteButton');
    await touch('touchStart', [{ x: stick.x, y: stick.y, id: 1 }]);
    for (let i = 1; i <= 10; i++) {
      await touch('touchMove', [{ x: stick.x, y: stick.y - 4 * i, id: 1 }]);
      await sleep(30);
    }
    // Held up; the second finger taps Bite while the first stays on the stick.
    await sleep(1000);
    await touch('touchStart', [{ x: stick.x, y: stick.y - 40, id: 1 }, { x: bite.x, y: bite.y, id: 2 }]);
    await sleep(150);
    // The points still down: the second finger lifts, the first stays on the stick.
    await touch('touchMove', [{ x: stick.x, y: stick.y - 40, id: 1 }]);
    await sleep(1500);
    await shot('hunt.png');
    await touch('touchEnd', []);
    const after = await state();
    const moved = Math.hypot(after.wolf[0] - before.wolf[0], after.wolf[2] - before.wolf[2]);
    console.log(`wolf moved ${moved.toFixed(2)} units; Distance2 ${before.distance2} -> ${after.distance2}`);
    assert.ok(moved > 1, `the wolf moved only ${moved}`);
    assert.ok(after.distance2 > before.distance2 && after.distance5 > before.distance5, 'no distance was counted');
    distance = after.distance2;
  });

  await check('turning the phone upright pauses the running hunt; turning back shows the pause dialog', async () => {
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
    await until('the notice to turn', () => inPage(page, () => getComputedStyle(document.getElementById('turn')).display !== 'none'), 5000);
    await until('the hunt paused', async () => (await call('fh_test_target', 'bound GameplayHandlerScript.ResumeBtnClicked'))?.shown, 5000);
    const held = await state();
    await sleep(1500);
    const later = await state();
    assert.deepEqual(later.wolf, held.wolf, 'the wolf moved while the phone was upright');
    assert.deepEqual(later.marks, held.marks, 'the animals moved while the phone was upright');
    await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true });
    await until('the notice gone', () => inPage(page, () => getComputedStyle(document.getElementById('turn')).display === 'none'), 5000);
    await sleep(500);
    assert.ok((await call('fh_test_target', 'bound GameplayHandlerScript.ResumeBtnClicked'))?.shown, 'no pause dialog after turning back');
    await shot('paused.png');
    await tap('bound GameplayHandlerScript.ResumeBtnClicked');
  });

  await check('touch: level 1 played to its end by the stick alone; its bites are felt; the complete dialog shows and the stored level moves on to 2', async () => {
    const seconds = await followMarkers(state, push, { sleep, bite: () => page.keyboard.press('Space') });
    await release();
    await until('the complete dialog', async () => (await call('fh_test_target', '@GameplayHandlerScript.NextBtn'))?.shown, 15000);
    await shot('complete.png');
    console.log(`level 1 played to its end in ${seconds} s`);
    assert.equal(await stored('CurrentLevel'), 2);
    // Its prey fell to bites, and each bite that lands is felt.
    const felt = await inPage(page, () => window.fhTestVibrations);
    console.log(`vibrations asked for in level 1: ${JSON.stringify(felt)}`);
    assert.ok(felt.length > 0 && felt.every((ms) => ms > 0), 'no bite was felt');
  });

  offline = false;
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 }).catch(() => {});

  await check('closing the tab at once keeps the distance that waited for its commit, and the level reached', async () => {
    await tap('@GameplayHandlerScript.NextBtn');
    await tap('bound GameplayHandlerScript.ObjectiveOkBtnClicked');
    const s0 = await until('the wolf of level 2', async () => { const s = await state(); return s?.wolf && s.scene === 'Gameplay' && s; }, 30000);
    // Walking on: the floats are written every frame and committed at most every half second.
    let last;
    await until('distance waiting for its commit', async () => {
      await push(s0.heading, s0.heading);
      last = await state();
      return last.uncommitted && last.distance2 > distance;
    }, 10000);
    const pending = last.distance2;
    await page.close();
    stickDown = false;
    await openPage();
    await load({ status: 200, body: '{"com.fernhollow.game": ' }, () => page.goto(url));
    await until('the menu', async () => (await state())?.scene === 'MainMenu', 40000);
    const kept = await stored('Distance2');
    console.log(`Distance2 ${pending} waited for its commit when the tab closed; the new tab finds ${kept}`);
    assert.ok(kept >= pending, `Distance2 ${kept} in the new tab, ${pending} when the tab was closed`);
    assert.equal(await stored('CurrentLevel'), 2);
  });

  await check('the ad switch is fetched through the browser on every load: a document, a 404, no network and a broken document', async () => {
    const expected = { 200: 'jsonData.Count:2', 404: 'HTTP status 404', offline: '---------------- ERROR ----------------' };
    assert.equal(loads.length, 4);
    for (const [i, l] of loads.entries()) {
      const lines = log.slice(l.from, loads[i + 1]?.from ?? log.length);
      const broken = l.adSwitch.body.startsWith('{"com.fernhollow.game"');
      const wanted = broken ? '---------------- NO DATA ----------------' : expected[l.adSwitch.status];
      assert.ok(lines.some((line) => line.includes(wanted)), `load ${i + 1} (${l.adSwitch.status}): no line "${wanted}"`);
      if (l.adSwitch.status === 404) assert.ok(lines.some((line) => line.includes('---------------- ERROR ----------------')));
    }
  });

  await check("two tabs: the second is refused, takes the game over on a tap, and the first's later taps write nothing", async () => {
    const first = { page, cdp };
    const copiesOf = (p) => inPage(p, () => [Module.saveFlushes ?? 0, Module.saveFlushesNow ?? 0]);
    await openPage();
    await load({ status: 200, body: '{}' }, () => page.goto(url));
    await until('the second tab refused', () => inPage(page, () => !document.getElementById('elsewhere').hidden), 15000);
    await sleep(1000);
    assert.equal(await inPage(page, () => !!window.Module?.calledRun), false, 'the second tab started a game beside the first');
    await page.screenshot({ path: path.join(shotsDir, 'elsewhere.png') });
    await page.tap('#play-here');
    await until('the game in the second tab', async () => (await state())?.scene === 'MainMenu', 40000);
    assert.equal(await stored('CurrentLevel'), 2, "the second tab did not get the first's progress");
    assert.ok(await inPage(first.page, () => !document.getElementById('closed').hidden), 'the first tab does not say it has let go');
    const handedOver = await copiesOf(first.page);
    // Taps on the first tab where its menu was, and its page being hidden (which copies the save).
    await first.page.bringToFront();
    for (const [x, y] of [[422, 195], [100, 300], [700, 80]]) {
      await first.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
      await first.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
    await inPage(first.page, () => { document.dispatchEvent(new Event('visibilitychange')); window.dispatchEvent(new Event('pagehide')); });
    await sleep(1500);
    assert.deepEqual(await copiesOf(first.page), handedOver, 'the first tab wrote the save after handing it over');
    await first.page.close();
    await page.bringToFront();
  });

  await check('a write the browser storage refuses shows the red strip; the retry lands and clears it', async () => {
    await inPage(page, () => {
      window.fhTestPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () { throw new DOMException('the test fills the storage', 'QuotaExceededError'); };
    });
    await tap('bound MainMenuScript.SelectSound 1');
    await until('the red strip', async () => (await call('fh_test_target', 'SaveNotice/Banner'))?.shown, 10000);
    await shot('save-refused.png');
    await inPage(page, () => { IDBObjectStore.prototype.put = window.fhTestPut; });
    await until('the strip gone after a retry', async () => (await call('fh_test_target', 'SaveNotice/Banner'))?.shown === false, 10000);
  });

  await check('EXIT leaves a live page that says the game is closed; Play on starts it again with the retried save', async () => {
    await tap('bound MainMenuScript.ExitBtnClicked');
    await until('the closed screen', () => inPage(page, () => !document.getElementById('closed').hidden), 5000);
    await page.screenshot({ path: path.join(shotsDir, 'closed.png') });
    await load({ status: 200, body: '{}' }, () => page.tap('#play-on'));
    await until('the menu again', async () => (await state())?.scene === 'MainMenu', 40000);
    assert.equal(await stored('Sound'), 1, 'the setting written while the storage refused it was not saved');
  });

  await check('hunt frames: the page against the desktop build, both software-rendered with the 3D view at the whole window', async () => {
    // The display's rate caps frame to frame (16.7 ms), so the page times each frame's own work.
    await load({ status: 200, body: '{}' }, () => page.goto(url + '?render-scale=1'));
    await until('the menu', async () => (await state())?.scene === 'MainMenu', 40000);
    await intoHunt(1);
    assert.equal((await state()).renderScale, 1, 'the address did not pin the 3D scale');
    // Each size three times, page then desktop, so a moment of load on a shared machine falls on
    // one pair and not on the figure: the ratio printed last is the median of the pairs'.
    for (const [width, height] of [[844, 390], [1280, 720]]) {
      await page.setViewport({ width, height, isMobile: true, hasTouch: true });
      await sleep(1500);
      const ratios = [];
      for (let pair = 1; pair <= 3; ++pair) {
        await inPage(page, () => Module._fh_test_time_frames(60));
        const times = await until('60 timed frames', async () => {
          const t = await call('fh_test_timed_frames');
          return t?.finished.length === 60 && t;
        }, 30000);
        const drawn = await inPage(page, () => [Module.canvas.width, Module.canvas.height]);
        assert.deepEqual(drawn, [width, height], 'the canvas did not follow the page');
        const web = median(times.finished);
        const desktop = process.env.FERNHOLLOW_DESKTOP ? median(desktopFrames(process.env.FERNHOLLOW_DESKTOP, width, height)) : null;
        if (desktop !== null) ratios.push(web / desktop);
        console.log(`hunt frames at ${width}x${height}, 3D scale 1, median of 60 (${pair} of 3): page (SwiftShader, start to a pixel read back) ${web.toFixed(1)} ms` +
          ` (its GL calls issued by ${median(times.issued).toFixed(1)} ms)` +
          (desktop === null ? ' (FERNHOLLOW_DESKTOP not set: no desktop figure)'
            : `, desktop (llvmpipe, swap to swap) ${desktop.toFixed(1)} ms, page / desktop ${(web / desktop).toFixed(2)}`));
      }
      if (ratios.length) console.log(`hunt frames at ${width}x${height}: page / desktop ${median(ratios).toFixed(2)} (the median of 3 pairs)`);
    }
  });

  // Last, so that the tab it opens and closes cannot be taken for one a later check waits for.
  await check('with the gesture rule in force the sound runs after taps, is suspended while the tab is hidden and comes back when shown', async () => {
    await until('audio running', audioIs('running'), 5000);
    const other = await browser.newPage();
    await other.bringToFront();
    await until('audio suspended in a hidden tab', async () => (await inPage(page, () => document.hidden)) && (await audioIs('suspended')()), 5000);
    await other.close();
    await page.bringToFront();
    await until('audio running in the tab shown again', audioIs('running'), 5000);
  });
} finally {
  await browser.close();
  server.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
  if (failed) console.log('page log:\n  ' + log.slice(-40).join('\n  '));
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
