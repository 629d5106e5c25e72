// What the tests do with the page: the user's mouse and keys on its controls,
// and what it shows, read through the DOM and window.quelvar.
export const STATES = ['Set-up', 'Running', 'Paused', 'Frozen'];

export async function centreOf(page, selector) {
  const box = await page.$eval(selector, (element) => {
    const r = element.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// A click of the left button, which has reached the page's handlers when
// this returns (some browsers hand the page the click after the click
// itself has returned). The button's release and the click come in one go;
// a click whose command closes the page ends the wait too.
export async function click(page, selector) {
  const { x, y } = await centreOf(page, selector);
  await page.evaluate(() => {
    window.testReleaseSeen = false;
    window.addEventListener('pointerup', () => { window.testReleaseSeen = true; }, { once: true, capture: true });
  });
  await page.mouse.click(x, y);
  try {
    await page.waitForFunction(() => window.testReleaseSeen !== false, { polling: 10 });
  } catch (error) {
    if (!page.isClosed() && !/closed|detached/i.test(`${error} ${error.cause}`)) throw error;
  }
}

// A command from the menu, clicked as a user does; Contents and About are
// reached through Help.
export async function menuCommand(page, id) {
  if (id === 'Opisprogramu1' || id === 'Oprogramie1') {
    await click(page, '#Pomoc1');
    await page.waitForSelector(`#${id}`, { visible: true });
  }
  await click(page, `#${id}`);
}

// Everything the state table and the invariants look at, read in one go
// (between two timer ticks).
export async function snapshot(page) {
  return page.evaluate(() => {
    const text = (id) => document.querySelector(`#${id} .shown`).textContent;
    const spoken = (id) => document.querySelector(`#${id} .spoken`).textContent;
    const bar = (id) => {
      const element = document.getElementById(id);
      return { value: Number(element.getAttribute('aria-valuenow')), enabled: element.getAttribute('aria-disabled') !== 'true' };
    };
    const edit = document.getElementById('cbox1-edit');
    return {
      state: window.quelvar.state(),
      timer: window.quelvar.timerActive,
      frames: window.quelvar.frames,
      status: text('StaticText1'),
      statusSpoken: spoken('StaticText1'),
      labels: { Label2: text('Label2'), Label4: text('Label4'), Label6: text('Label6'), Label8: text('Label8') },
      bars: { suwakv1: bar('suwakv1'), suwakv2: bar('suwakv2'), suwakm1: bar('suwakm1'), suwakm2: bar('suwakm2') },
      combo: { text: edit.value, enabled: !edit.disabled },
      description: document.getElementById('wykres1-description').textContent,
    };
  });
}

// The state the window is in, and what is wrong if it is in none of them.
export function classify(s, statuses) {
  const problems = [];
  const enabled = s.bars.suwakv1.enabled;
  for (const [name, control] of [...Object.entries(s.bars), ['cbox1', s.combo]]) {
    if (control.enabled !== enabled) problems.push(`${name} enabled differs`);
  }
  const moving = s.state.dt !== 0;
  if (moving && s.state.dt !== 0.033334) problems.push('dt is neither 0 nor 0.033334');
  const state = s.timer ? (moving ? 'Running' : 'Frozen') : (moving ? 'Paused' : 'Set-up');
  if (enabled !== (state === 'Set-up' || state === 'Frozen')) problems.push(`controls enabled ${enabled} in ${state}`);
  const fits = state === 'Running' || state === 'Paused' ? s.status === statuses.running
    : state === 'Frozen' ? s.status === statuses.afterRestart
      : s.status === statuses.atStart || s.status === statuses.afterRestart;
  if (!fits) problems.push(`status '${s.status}' in ${state}`);
  return { state, problems };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until the page has drawn `count` more frames than `since`.
export async function waitForFrames(page, since, count, timeout = 5000) {
  await page.waitForFunction((n) => window.quelvar.frames >= n, { timeout, polling: 10 }, since + count);
}
