// The web page in headless Chromium with a game controller alone, through the browser's Gamepad
// API (a pad the test holds: navigator.getGamepads answers with it and the page is told it was
// plugged in), read by Emscripten's SDL2 as a game controller:
//   1. B skips the intro, closes the profile, skips the tutorial and closes the first chest; A
//      shows the key focus on the menu's Play and A presses it: the hunt loads
//   2. A shows the focus on the objective's OK and A starts the hunt; the left stick, steered
//      along the minimap's markers, plays level 1 to its end, walking at half tilt (never a
//      run) and running at full tilt; the complete dialog shows and the stored level moves on
//   3. in level 2, Start pauses and Start resumes; the pad pulled out mid-hunt pauses
// Screenshots go to SHOTS.
//
//   node pad.test.mjs PAGE_DIR SHOTS_DIR      (CHROMIUM: the browser, default /usr/bin/chromium)
import puppeteer from 'puppeteer-core';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { followMarkers } from './follow-markers.mjs';
import { servePage, chromiumArgs } from './page-host.mjs';
import { pageHook } from './page-hook.mjs';

const pageDir = path.resolve(process.argv[2] ?? '../../build/web');
const shotsDir = path.resolve(process.argv[3] ?? '../../build/web-shots');
fs.mkdirSync(shotsDir, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The same host and browser as the touch test, the browser's gesture rule for sound in force.
const { server, url } = await servePage(pageDir, (req, res) => {
  if (new URL(req.url, 'http://localhost').pathname !== '/ad-switch.json') return false;
  res.writeHead(404);
  res.end();
  return true;
});
const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'fh-web-pad-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: chromiumArgs(), userDataDir,
  defaultViewport: { width: 844, height: 390, isMobile: true, hasTouch: true },
});
const log = [];
let passed = 0, failed = 0;

try {
  const page = await browser.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  // The pad: a standard-mapping gamepad whose buttons and axes the test sets.
  await page.evaluateOnNewDocument(() => {
    const pad = {
      id: 'Fernhollow test pad (STANDARD GAMEPAD)', index: 0, connected: false, mapping: 'standard', timestamp: 0,
      axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    navigator.getGamepads = () => [pad.connected ? pad : null, null, null, null];
    const tell = (type) => { const e = new Event(type); e.gamepad = pad; window.dispatchEvent(e); };
    window.testPad = {
      plug() { pad.connected = true; pad.timestamp++; tell('gamepadconnected'); },
      unplug() { pad.connected = false; pad.timestamp++; tell('gamepaddisconnected'); },
      button(i, down) { pad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 }; pad.timestamp++; },
      axis(i, v) { pad.axes[i] = v; pad.timestamp++; },
    };
  });
  const A = 0, B = 1, START = 9;

  const { call, state, stored } = pageHook(() => page);
  const shown = async (words) => (await call('fh_test_target', words))?.shown === true;
  async function until(what, test, ms) {
    const end = Date.now() + ms;
    for (;;) {
      const v = await test();
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; state ${JSON.stringify(await state())}`);
      await sleep(100);
    }
  }
  async function press(button) {
    await page.evaluate((b) => window.testPad.button(b, true), button);
    await sleep(150);
    await page.evaluate((b) => window.testPad.button(b, false), button);
    await sleep(350);
  }
  // The left stick toward a world direction at `tilt` of its travel, turned back by the heading
  // the stick steers by (stick up walks along the heading).
  async function tilt(worldAngle, heading, amount) {
    const a = (worldAngle - heading) * Math.PI / 180;
    await page.evaluate(([x, y]) => { window.testPad.axis(0, x); window.testPad.axis(1, y); },
      [Math.sin(a) * amount, -Math.cos(a) * amount]);
  }
  async function check(name, body) {
    try { await body(); passed++; console.log(`ok: ${name}`); }
    catch (e) { failed++; console.log(`FAILED: ${name}: ${e.stack}`); await page.screenshot({ path: path.join(shotsDir, 'pad-failed.png') }).catch(() => {}); }
  }

  await check('pad: B through the first start, A on the menu\'s Play into the hunt', async () => {
    await page.goto(url);
    await until('the menu', async () => (await state())?.scene === 'MainMenu', 40000);
    await page.evaluate(() => window.testPad.plug());
    await until('the intro', () => shown('Canvas/AnimItems/SkipBtn'), 20000);
    await press(B);
    await until('the profile', () => shown('Canvas/ProfilePanel/LaterBtn'), 5000);
    await press(B);
    await until('the tutorial', () => shown('Canvas/TutorialRoot/SkipBtn'), 5000);
    await press(B);
    await until('the tutorial stored as seen', async () => (await stored('Tutorial')) === 1, 10000);
    await until('the first chest', () => shown('bound RealTimeScript.CrossClick'), 30000);
    await press(B);
    await until('the chest closed', async () => !(await shown('bound RealTimeScript.CrossClick')), 5000);
    await press(A);  // shows the focus on Play, first on the page
    await page.screenshot({ path: path.join(shotsDir, 'pad-menu-focus.png') });
    await press(A);
    await until('the hunt', async () => (await state())?.scene === 'Gameplay', 30000);
  });

  await check('pad: A starts the hunt, the left stick plays level 1 to its end, walking at half tilt and running at full', async () => {
    await until('the objective', () => shown('bound GameplayHandlerScript.ObjectiveOkBtnClicked'), 20000);
    await press(A);
    await press(A);
    await until('the hunt started', async () => !(await shown('bound GameplayHandlerScript.ObjectiveOkBtnClicked')), 5000);
    const s0 = await until('the wolf', async () => { const s = await state(); return s?.wolf && s; }, 10000);
    // Half tilt along the heading for a second: a walk's pace; then full tilt: a run's.
    const pace = async (amount) => {
      const a = await state();
      await tilt(a.heading, a.heading, amount);
      await sleep(1000);
      const b = await state();
      await tilt(0, 0, 0);
      await sleep(300);
      return Math.hypot(b.wolf[0] - a.wolf[0], b.wolf[2] - a.wolf[2]);
    };
    const walked = await pace(0.5);
    const ran = await pace(1.0);
    console.log(`half tilt: ${walked.toFixed(2)} units in a second; full tilt: ${ran.toFixed(2)}`);
    assert.ok(walked > 1 && ran > walked * 1.6, `half tilt moved ${walked}, full tilt ${ran}`);
    await page.screenshot({ path: path.join(shotsDir, 'pad-hunt.png') });
    // Markers "1", "2", "3" in turn, as the minimap shows them, at full tilt, biting the rabbit by
    // the path with A.
    const seconds = await followMarkers(state, (angle, heading) => tilt(angle, heading, 1.0), { sleep, bite: () => press(A) });
    await tilt(0, 0, 0);
    await until('the complete dialog', () => shown('@GameplayHandlerScript.NextBtn'), 15000);
    console.log(`level 1 played to its end by the pad in ${seconds} s (${s0.distance2} -> ${(await state()).distance2} daily distance)`);
    assert.equal(await stored('CurrentLevel'), 2);
  });

  await check('pad: Start pauses and resumes; the pad pulled out mid-hunt pauses', async () => {
    // A new load, and Play again: the stored level 2.
    await page.goto(url);
    await until('the menu', async () => (await state())?.scene === 'MainMenu', 40000);
    await page.evaluate(() => window.testPad.plug());
    await sleep(6000);  // the menu's loading cover
    if (await shown('bound RealTimeScript.CrossClick')) await press(B);
    await press(A);
    await press(A);
    await until('level 2', async () => (await state())?.scene === 'Gameplay', 30000);
    await until('the objective', () => shown('bound GameplayHandlerScript.ObjectiveOkBtnClicked'), 20000);
    await press(A);
    await press(A);
    await until('the hunt started', async () => !(await shown('bound GameplayHandlerScript.ObjectiveOkBtnClicked')), 5000);
    await sleep(1500);
    await press(START);
    await until('the pause dialog', () => shown('@GameplayHandlerScript.PauseDialog'), 3000);
    await page.screenshot({ path: path.join(shotsDir, 'pad-paused.png') });
    await press(START);
    await until('the pause dialog closed', async () => !(await shown('@GameplayHandlerScript.PauseDialog')), 3000);
    const s = await state();
    await tilt(s.heading, s.heading, 1.0);
    await sleep(500);
    await page.evaluate(() => window.testPad.unplug());
    await until('the pause dialog after the pad was pulled out', () => shown('@GameplayHandlerScript.PauseDialog'), 3000);
  });
} finally {
  await browser.close();
  server.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
  if (failed) console.log('page log:\n  ' + log.slice(-40).join('\n  '));
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
