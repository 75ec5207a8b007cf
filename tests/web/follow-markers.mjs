// Steers the wolf to the tutorial's markers "1", "2", "3" in turn, as the minimap shows them,
// until none is left (reaching "3" ends the tutorial). A wolf held up by something on the way
// steps aside for a moment. `state()` is the page's hook state (wolf, heading, marks);
// `steer(angle, heading)` pushes the wolf toward `angle` degrees. Returns the seconds it took.
export async function followMarkers(state, steer, { sleep, limitMs = 90000 }) {
  const start = Date.now();
  let best = Infinity, bestAt = Date.now(), asideUntil = 0, aside = 90;
  for (;;) {
    if (Date.now() - start > limitMs) throw new Error(`level 1 not finished after ${limitMs / 1000} s; state ${JSON.stringify(await state())}`);
    const s = await state();
    if (!s?.wolf) throw new Error(`the hunt ended early; state ${JSON.stringify(s)}`);
    const goal = s.marks.filter((m) => m.icon === 'star' && ['1', '2', '3'].includes(m.name)).sort((a, b) => a.name.localeCompare(b.name))[0];
    if (!goal) break;
    const dx = goal.at[0] - s.wolf[0], dz = goal.at[1] - s.wolf[2];
    const far = Math.hypot(dx, dz);
    let angle = Math.atan2(dx, dz) * 180 / Math.PI;
    if (far < best - 0.5) { best = far; bestAt = Date.now(); }
    if (Date.now() - bestAt > 1500) { asideUntil = Date.now() + 800; aside = -aside; bestAt = Date.now(); best = Infinity; }
    if (Date.now() < asideUntil) angle += aside;
    await steer(angle, s.heading);
    await sleep(80);
  }
  return (Date.now() - start) / 1000;
}
