// Lighthouse (mobile preset), axe and the time to the boot splash on a throttled Fast 3G link, for
// the page served as a static host serves it with the build's precompressed copies: FILE.br where
// the browser takes Brotli, FILE.gz where it takes gzip (a page built without copies is gzipped as
// it is served), with an ad switch document beside it as a real host has. Prints figures; asserts
// nothing (the page test, page.test.mjs, holds the checks). Each measure runs in a fresh browser
// profile: no service worker or cache of an earlier visit serves it.
//
//   node page-audit.mjs PAGE_DIR      (CHROMIUM: the browser, default /usr/bin/chromium)
import puppeteer from 'puppeteer-core';
import lighthouse from 'lighthouse';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { servePage, chromiumArgs } from './page-host.mjs';

const pageDir = path.resolve(process.argv[2] ?? '../../build/web');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const { server, url, servedBytes } = await servePage(pageDir, (req, res) => {
  if (new URL(req.url, 'http://localhost').pathname !== '/ad-switch.json') return false;
  res.writeHead(200, { 'Content-Type': 'application/json' });
  res.end('{}');
  return true;
});

let userDataDir, browser;
async function freshBrowser() {
  if (browser) await browser.close();
  if (userDataDir) fs.rmSync(userDataDir, { recursive: true, force: true });
  userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'fh-audit-'));
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: chromiumArgs(), userDataDir,
    defaultViewport: { width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 1 },
  });
}
try {
  await freshBrowser();
  // Fast 3G as Chrome's DevTools define it: 562.5 ms round trip, 1.44 Mbit/s down, 675 kbit/s up.
  {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 562.5, downloadThroughput: 180000, uploadThroughput: 84375 });
    const start = Date.now();
    await page.goto(url);
    const deadline = Date.now() + 240000;
    for (;;) {
      const scene = await page.evaluate(() => {
        const m = window.Module;
        return m && m.calledRun && m._fh_test_state ? JSON.parse(m.UTF8ToString(m._fh_test_state())).scene : null;
      }).catch(() => null);
      if (scene) break;
      if (Date.now() > deadline) throw new Error('no boot splash within 240 s on Fast 3G');
      await sleep(100);
    }
    console.log(`Fast 3G: the boot splash drawn ${((Date.now() - start) / 1000).toFixed(1)} s after navigation; ` +
      `${(servedBytes() / 1e6).toFixed(2)} MB came over the link (what a phone downloads on its first visit)`);
    await page.close();
  }
  await freshBrowser();
  // axe, injected into the loaded page.
  {
    const page = await browser.newPage();
    await page.goto(url);
    await sleep(8000);
    const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => window.axe.run(document));
    console.log(`axe: ${result.violations.length} violations, ${result.passes.length} rules passed, ${result.incomplete.length} to review`);
    for (const v of result.violations) console.log(`  axe violation ${v.id} (${v.impact}): ${v.help}; ${v.nodes.length} element(s)`);
    await page.close();
  }
  await freshBrowser();
  // Lighthouse, mobile preset (its default: a mid-range phone, slow 4G, 4x CPU slowdown).
  {
    const page = await browser.newPage();
    const result = await lighthouse(url, { output: 'json', logLevel: 'error', onlyCategories: ['performance', 'accessibility', 'best-practices'] }, undefined, page);
    const lhr = result.lhr;
    const score = (c) => Math.round((lhr.categories[c]?.score ?? 0) * 100);
    const audit = (a) => lhr.audits[a]?.displayValue ?? 'n/a';
    console.log(`Lighthouse (mobile): performance ${score('performance')}, accessibility ${score('accessibility')}, ` +
      `best practices ${score('best-practices')}; total blocking time ${audit('total-blocking-time')}, ` +
      `first contentful paint ${audit('first-contentful-paint')}, largest contentful paint ${audit('largest-contentful-paint')}`);
    for (const [name, cat] of Object.entries(lhr.categories)) {
      for (const ref of cat.auditRefs) {
        const a = lhr.audits[ref.id];
        if (ref.weight > 0 && a.score !== null && a.score < 1) console.log(`  ${name}: ${a.id} ${a.score} ${a.displayValue ?? ''}`);
      }
    }
    fs.writeFileSync(path.join(os.tmpdir(), 'fh-lighthouse.json'), JSON.stringify(lhr));
  }
} finally {
  await browser?.close();
  server.close();
  if (userDataDir) fs.rmSync(userDataDir, { recursive: true, force: true });
}
