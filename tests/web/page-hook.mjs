// The page's read-only test hook (web/TestHook): `call(name, arg)` answers a hook function's JSON,
// or null while the page has no game yet. `page()` gives the tab to ask, so a test that opens
// another tab asks that one from then on.
export function pageHook(page) {
  const call = (name, arg) => page().evaluate((name, arg) => {
    const m = window.Module;
    if (!m || !m['_' + name] || !m.UTF8ToString || !m.calledRun) return null;
    const text = arg === null ? m.UTF8ToString(m['_' + name]()) : m.UTF8ToString(m.ccall(name, 'number', ['string'], [arg]));
    return JSON.parse(text);
  }, name, arg ?? null).catch(() => null);
  return { call, state: () => call('fh_test_state'), stored: (key) => call('fh_test_store', key) };
}
