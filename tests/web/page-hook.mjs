// Asking the page from the test, the way a page's own script would run: Puppeteer's
// `page.evaluate` runs as if the player had just made a gesture, which would let the page start
// its sound without one, so the tests ask through `inPage` instead (no gesture).
const sessions = new WeakMap();
export async function inPage(page, fn, ...args) {
  let cdp = sessions.get(page);
  if (!cdp) {
    cdp = await page.createCDPSession();
    sessions.set(page, cdp);
  }
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
    expression: `(${fn})(...${JSON.stringify(args)})`, returnByValue: true, awaitPromise: true, userGesture: false,
  });
  if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
  return result.value;
}

// The page's read-only test hook (web/TestHook): `call(name, arg)` answers a hook function's JSON,
// or null while the page has no game yet. `page()` gives the tab to ask, so a test that opens
// another tab asks that one from then on.
export function pageHook(page) {
  const call = (name, arg) => inPage(page(), (name, arg) => {
    const m = window.Module;
    if (!m || !m['_' + name] || !m.UTF8ToString || !m.calledRun) return null;
    const text = arg === null ? m.UTF8ToString(m['_' + name]()) : m.UTF8ToString(m.ccall(name, 'number', ['string'], [arg]));
    return JSON.parse(text);
  }, name, arg ?? null).catch(() => null);
  return { call, state: () => call('fh_test_state'), stored: (key) => call('fh_test_store', key) };
}
