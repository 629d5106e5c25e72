// The menu's commands and the four states they move the window between,
// through real clicks and keys; the animation timer; Exit.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { describe, test } from 'node:test';
import { browserName, quelvarTabForEachTest } from './support/browser.mjs';
import { centreOf, classify, click, menuCommand, sleep, snapshot, waitForFrames } from './support/quelvar.mjs';
import { readTable } from './support/tables.mjs';

const table = readTable('main_window_states.json');

const opened = quelvarTabForEachTest();

// x1, x2, v1 and v2 of steps 0..`steps` of the design-time run, as
// quelvar-trace prints them (the shortest texts that read back the same).
function traceSteps(steps) {
  const csv = execFileSync(process.env.QUELVAR_TRACE, ['--steps', String(steps)], { encoding: 'utf8' });
  const [header, ...rows] = csv.trim().split('\n').map((line) => line.split(','));
  const columns = ['x1', 'x2', 'v1', 'v2'].map((name) => header.indexOf(name));
  return rows.map((row) => columns.map((column) => Number(row[column])));
}

const state = async (page) => classify(await snapshot(page), table.statuses);

describe('state table', () => {
  for (const row of table.transitions) {
    test(`${row.from} via '${row.setup.join(' ')}', ${row.command}`, async () => {
      const { page } = opened;
      for (const command of row.setup) await menuCommand(page, command);
      assert.equal((await state(page)).state, row.from);
      await menuCommand(page, row.command);
      const after = await snapshot(page);
      const { state: reached, problems } = classify(after, table.statuses);
      assert.equal(reached, row.to);
      assert.deepEqual(problems, []);
      assert.equal(after.status, table.statuses[row.status]);
      assert.equal(after.statusSpoken, `Status: ${table.statuses[row.status]}`);
      if (row.command === 'Wyczysc1') {
        assert.deepEqual([after.state.x1, after.state.x2, after.state.hit], [160, 400, 0]);
      }
    });
  }
});

describe('the animation', () => {
  test('the timer ticks every 30 ms, one step and one frame a tick', async () => {
    const { page } = opened;
    await menuCommand(page, 'Start1');
    await waitForFrames(page, 1, 2);
    const run = await page.evaluate(() => new Promise((resolve) => {
      const first = { frames: window.quelvar.frames, x1: window.quelvar.state().x1, time: performance.now() };
      setTimeout(() => resolve({
        firstFrames: first.frames,
        frames: window.quelvar.frames - first.frames,
        x1: [first.x1, window.quelvar.state().x1],
        ms: performance.now() - first.time,
      }), 450);
    }));
    // About 30 ms; a busy machine makes ticks late, and late ticks are not
    // made up for (bench/web_figures.mjs measures the period itself).
    const period = run.ms / run.frames;
    assert.ok(period > 25 && period < 50, `${run.frames} frames in ${run.ms} ms`);
    // One step a frame: the page drew step 0 as it opened, and ball 1 is
    // where quelvar-trace has it at both ends.
    const firstStep = run.firstFrames - 1;
    const rows = traceSteps(firstStep + run.frames);
    assert.deepEqual(run.x1, [rows[firstStep][0], rows[firstStep + run.frames][0]],
      `steps ${firstStep} to ${firstStep + run.frames}`);
  });

  test('Stop then Start resumes where the run stood', async () => {
    const { page } = opened;
    const stepRows = traceSteps(400);
    await menuCommand(page, 'Start1');
    await waitForFrames(page, 1, 10);
    await menuCommand(page, 'Stop11');
    const paused = await snapshot(page);
    await sleep(150);
    assert.deepEqual((await snapshot(page)).state, paused.state);
    await menuCommand(page, 'Start1');
    await waitForFrames(page, paused.frames, 3);
    await menuCommand(page, 'Stop11');
    const resumed = await snapshot(page);
    // The page drew step 0 as it opened and one step a tick since: the state
    // is quelvar-trace's at that step, none lost or repeated over the pause.
    for (const { frames, state: s } of [paused, resumed]) {
      const step = frames - 1;
      assert.ok(step < stepRows.length, `step ${step}`);
      assert.deepEqual([s.x1, s.x2, s.v1, s.v2], stepRows[step], `step ${step}`);
    }
    assert.ok(resumed.frames >= paused.frames + 3);
  });

  test('Start twice changes nothing', async () => {
    const { page } = opened;
    await menuCommand(page, 'Start1');
    await waitForFrames(page, 1, 3);
    const once = await page.evaluate(() => {
      const s = window.quelvar.state();
      return { dt: s.dt, frames: window.quelvar.frames };
    });
    await menuCommand(page, 'Start1');
    const twice = await snapshot(page);
    assert.equal(twice.state.dt, once.dt);
    assert.equal(twice.timer, true);
    assert.equal(twice.status, table.statuses.running);
  });

  test('Restart keeps the combo box\'s restitution, and the last one for a text of no item', async () => {
    const { page } = opened;
    await click(page, '#cbox1-edit');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.type('0.5');
    assert.equal((await snapshot(page)).state.e, 0.5);
    await menuCommand(page, 'Start1');
    await menuCommand(page, 'Wyczysc1');
    let s = await snapshot(page);
    assert.equal(s.combo.text, '0.5');
    assert.equal(s.state.e, 0.5);
    await click(page, '#cbox1-edit');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.type('x');
    await menuCommand(page, 'Wyczysc1');
    s = await snapshot(page);
    assert.equal(s.state.e, 0.5);
  });

  test('Restart while running, then a mass: ball 1 grows, the balls stay', async () => {
    const { page } = opened;
    await menuCommand(page, 'Start1');
    await waitForFrames(page, 1, 10);
    await menuCommand(page, 'Wyczysc1');
    await page.focus('#suwakm1');
    await page.keyboard.press('ArrowRight');
    const s = await snapshot(page);
    assert.equal(s.labels.Label6, '2');
    assert.equal(s.state.r1, 18);
    await waitForFrames(page, s.frames, 3);
    const later = await snapshot(page);
    assert.deepEqual([later.state.x1, later.state.x2], [160, 400]);
  });

  test('a hidden page never runs two steps in one tick', async () => {
    const { page } = opened;
    await menuCommand(page, 'Start1');
    await waitForFrames(page, 1, 5);
    // Ticks held up for 200 ms: the next comes once, and the steps go on
    // one a tick. Only what the page sees within 20 ms of the hold tells (a
    // busy machine may run the next tick before the watch); where it saw
    // nothing that soon, the hold is tried again.
    let soon = [];
    for (let attempt = 0; attempt < 5 && soon.length === 0; ++attempt) {
      const seen = await page.evaluate(() => new Promise((resolve) => {
        const start = window.quelvar.frames;
        const until = performance.now() + 200;
        while (performance.now() < until) { /* the page is busy */ }
        const held = performance.now();
        const seen = [];
        const watch = () => {
          seen.push({ frames: window.quelvar.frames - start, ms: performance.now() - held });
          if (seen.length < 3) setTimeout(watch, 0); else resolve(seen);
        };
        setTimeout(watch, 0);
      }));
      soon = seen.filter((s) => s.ms < 20);
    }
    assert.ok(soon.length > 0, 'the page never looked within 20 ms of the hold');
    assert.ok(soon.every((s) => s.frames <= 1), `frames after the hold: ${JSON.stringify(soon)}`);
  });

});

describe('the menu by keyboard', () => {
  for (const key of ['Alt', 'F10']) {
    test(`${key} reaches the bar; Enter on its first command starts, Right and Enter stop`, async () => {
      const { page } = opened;
      await page.keyboard.press(key);
      assert.equal(await page.evaluate(() => document.querySelector('.bar-item.active')?.id), 'Start1');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Start1');
      await page.keyboard.press('Enter');
      assert.equal((await state(page)).state, 'Running');
      assert.equal(await page.evaluate(() => document.querySelector('.bar-item.active') === null), true);
      await page.keyboard.press(key);
      await page.keyboard.press('ArrowRight');
      assert.equal(await page.evaluate(() => document.querySelector('.bar-item.active')?.id), 'Stop11');
      await page.keyboard.press('Enter');
      assert.equal((await state(page)).state, 'Paused');
    });
  }

  test('Help opens with Down; Escape closes the menu, then the bar, the keyboard going back', async () => {
    const { page } = opened;
    await page.keyboard.press('F10');
    for (let i = 0; i < 4; ++i) await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.$eval('#Pomoc1-menu', (m) => m.hidden), false);
    assert.equal(await page.evaluate(() => document.querySelector('.menu-item.active')?.id), 'Opisprogramu1');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.evaluate(() => document.querySelector('.menu-item.active')?.id), 'Oprogramie1');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#Pomoc1-menu', (m) => m.hidden), true);
    assert.equal(await page.evaluate(() => document.querySelector('.bar-item.active')?.id), 'Pomoc1');
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.querySelector('.bar-item.active') === null), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'cbox1-edit');
  });

  test('a command pressed and let go beside the bar does not run', async () => {
    const { page } = opened;
    const { x, y } = await centreOf(page, '#Start1');
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x, y + 120);
    await page.mouse.up();
    await sleep(50);
    assert.equal((await state(page)).state, 'Set-up');
    assert.equal(await page.evaluate(() => document.querySelector('.bar-item.active') === null), true);
  });

  test('a click beside the bar closes its menu', async () => {
    const { page } = opened;
    await click(page, '#Pomoc1');
    assert.equal(await page.$eval('#Pomoc1-menu', (m) => m.hidden), false);
    await click(page, '#opis2');
    assert.equal(await page.$eval('#Pomoc1-menu', (m) => m.hidden), true);
    assert.equal((await state(page)).state, 'Set-up');
  });
});

describe('Exit', () => {
  // A tab that the test opened is one the user opened in Chromium; Firefox
  // counts it as opened by a script, which may close it.
  test('stops the animation and shows that Quelvar has ended, with a way to start again',
    { skip: browserName === 'firefox' && 'Firefox lets the page close a tab that the test opened' }, async () => {
    const { page } = opened;
    await menuCommand(page, 'Start1');
    await waitForFrames(page, 1, 3);
    await menuCommand(page, 'Koniec1');
    const ended = await page.evaluate(() => ({
      frames: window.quelvar.frames,
      timer: window.quelvar.timerActive,
      window: document.getElementById('Form1') !== null,
      text: document.getElementById('ended-text').checkVisibility() && document.getElementById('ended-text').textContent,
      focus: document.activeElement.id,
    }));
    assert.equal(ended.timer, false);
    assert.equal(ended.window, false);
    assert.equal(ended.text, 'Quelvar has ended.');
    assert.equal(ended.focus, 'start-again');
    await sleep(200);
    assert.equal(await page.evaluate(() => window.quelvar.frames), ended.frames);
    await Promise.all([page.waitForNavigation(), click(page, '#start-again')]);
    await page.waitForFunction(() => window.quelvar && window.quelvar.frames >= 1);
    assert.equal((await state(page)).state, 'Set-up');
  });

  test('a window the page may close closes', async () => {
    const { page } = opened;
    // A window that a script opened may be closed by one.
    const [popup] = await Promise.all([
      new Promise((resolve) => page.once('popup', resolve)),
      page.evaluate((url) => { window.open(url, '_blank', 'popup'); }, page.url()),
    ]);
    await popup.waitForFunction(() => window.quelvar && window.quelvar.frames >= 1);
    const closed = new Promise((resolve) => popup.once('close', resolve));
    await menuCommand(popup, 'Koniec1');
    await closed;
    assert.ok(popup.isClosed());
  });
});
