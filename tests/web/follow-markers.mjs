// Steers the wolf to the tutorial's markers "1", "2", "3" in turn, as the minimap shows them,
// until none is left (reaching "3" ends the tutorial). Between "2" and "3" the minimap shows no
// marker but the rabbit by the path, which must be bitten before "3" shows: the wolf runs up to
// it and `bite()` bites. A wolf held up by something on the way steps aside for a moment.
// `state()` is the page's hook state (wolf, heading, marks); `steer(angle, heading)` pushes the
// wolf toward `angle` degrees. Returns the seconds it took.
export async function followMarkers(state, steer, { sleep, bite, limitMs = 90000 }) {
  const start = Date.now();
  let best = Infinity, bestAt = Date.now(), asideUntil = 0, aside = 90, noneSince = 0;
  for (;;) {
    if (Date.now() - start > limitMs) throw new Error(`level 1 not finished after ${limitMs / 1000} s; state ${JSON.stringify(await state())}`);
    const s = await state();
    if (!s?.wolf) throw new Error(`the hunt ended early; state ${JSON.stringify(s)}`);
    const away = (m) => Math.hypot(m.at[0] - s.wolf[0], m.at[1] - s.wolf[2]);
    const marker = s.marks.filter((m) => m.icon === 'star' && ['1', '2', '3'].includes(m.name)).sort((a, b) => a.name.localeCompare(b.name))[0];
    const prey = marker ? undefined : s.marks.filter((m) => m.icon === 'dot').sort((a, b) => away(a) - away(b))[0];
    const goal = marker ?? prey;
    // Between the rabbit's death and the last marker's showing a frame may pass with neither on
    // the minimap: done only when nothing has shown for a while.
    if (!goal) {
      noneSince ||= Date.now();
      if (Date.now() - noneSince > 1500) break;
      await sleep(80);
      continue;
    }
    noneSince = 0;
    const dx = goal.at[0] - s.wolf[0], dz = goal.at[1] - s.wolf[2];
    const far = Math.hypot(dx, dz);
    if (prey && far < 2.0) {
      await bite();
      await sleep(400);
      continue;
    }
    let angle = Math.atan2(dx, dz) * 180 / Math.PI;
    if (far < best - 0.5) { best = far; bestAt = Date.now(); }
    if (Date.now() - bestAt > 1500) { asideUntil = Date.now() + 800; aside = -aside; bestAt = Date.now(); best = Infinity; }
    if (Date.now() < asideUntil) angle += aside;
    await steer(angle, s.heading);
    await sleep(80);
  }
  return (Date.now() - start) / 1000;
}
