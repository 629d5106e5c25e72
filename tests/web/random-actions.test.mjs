// A seeded run of random user actions (commands, Help, keys, typing, clicks,
// waiting for ticks) with the main window's invariants checked after each.
//
// QUELVAR_SEED replays one seed; QUELVAR_ACTIONS sets the actions a seed
// (default 250).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launchBrowser, openQuelvar } from './support/browser.mjs';
import { classify, click, menuCommand, sleep, snapshot } from './support/quelvar.mjs';
import { readTable } from './support/tables.mjs';

const statuses = readTable('main_window_states.json').statuses;
const seeds = process.env.QUELVAR_SEED ? [Number(process.env.QUELVAR_SEED)] : [1, 2, 3, 20261216];
const actionsPerSeed = Number(process.env.QUELVAR_ACTIONS || 250);
const items = ['0', '0.25', '0.5', '0.75', '1'];

// Mulberry32: a small generator whose runs a seed repeats exactly.
function generator(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { bounded: (low, high) => (high === undefined ? Math.floor(next() * low) : low + Math.floor(next() * (high - low))) };
}

// What must hold whatever the user did; returns what does not.
function problemsIn(s) {
  const { state, problems } = classify(s, statuses);
  const m = s.state;
  if (!Number.isFinite(m.v1) || !Number.isFinite(m.v2)) problems.push('velocity not finite');
  if (Math.abs(m.v1) > 20 * m.scale || Math.abs(m.v2) > 20 * m.scale) problems.push(`velocities ${m.v1} ${m.v2}`);
  if (![0, 0.25, 0.5, 0.75, 1].includes(m.e)) problems.push(`e ${m.e}`);
  const item = items.indexOf(s.combo.text);
  if (item >= 0 && m.e !== item * 0.25) problems.push(`e ${m.e} differs from the combo box's ${s.combo.text}`);
  const bars = [['suwakv1', 'Label2'], ['suwakv2', 'Label4'], ['suwakm1', 'Label6'], ['suwakm2', 'Label8']];
  for (const [bar, label] of bars) {
    if (s.labels[label] !== String(s.bars[bar].value)) problems.push(`${label} shows ${s.labels[label]}`);
  }
  if (m.m1 !== s.bars.suwakm1.value || m.m2 !== s.bars.suwakm2.value) problems.push('masses');
  if (m.r1 !== 3 * m.m1 + 12 || m.r2 !== 3 * m.m2 + 12) problems.push('radii');
  if (state === 'Set-up' || state === 'Frozen') {
    // Nothing has moved since the last restart, and the velocities are the
    // track bars'.
    if (m.x1 !== 160 || m.x2 !== 400) problems.push('balls moved while stopped');
    if (m.v1 !== s.bars.suwakv1.value * 40 || m.v2 !== s.bars.suwakv2.value * 40) {
      problems.push('velocities differ from the track bars');
    }
  }
  return problems;
}

let browser;
// Wide enough for the lesson panel beside the window. Below it the page is
// taller than the browser window, and a key pressed while a disabled control
// has refused the focus scrolls the page, as it should; the clicks that
// follow, at places read before, would miss.
before(async () => { browser = await launchBrowser({ width: 1024, height: 768 }); });
after(async () => { await browser.close(); });

describe('random user actions', () => {
  for (const seed of seeds) {
    test(`seed ${seed}`, async () => {
      const { page, problems: pageProblems, requests } = await openQuelvar(browser);
      const random = generator(seed);
      const bars = ['suwakv1', 'suwakv2', 'suwakm1', 'suwakm2'];
      const keys = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End'];
      const typed = ['0', '.', '2', '5', '7', '1', 'x', 'Backspace', 'ArrowUp', 'ArrowDown'];
      const commands = ['Start1', 'Stop11', 'Wyczysc1'];
      let impacts = 0;
      for (let step = 0; step < actionsPerSeed; ++step) {
        const kind = random.bounded(12);
        let action;
        if (kind < 4) {
          const bar = bars[random.bounded(4)];
          const key = keys[random.bounded(8)];
          action = `${bar} key ${key}`;
          await page.focus(`#${bar}`);
          await page.keyboard.press(key);
        } else if (kind < 6) {
          const text = Array.from({ length: random.bounded(1, 4) }, () => typed[random.bounded(10)]);
          const selectAll = random.bounded(2) === 1;
          action = `combo box '${text.join(' ')}'${selectAll ? ' over all' : ''}`;
          await page.$eval('#cbox1-edit', (edit, all) => { edit.focus(); if (all) edit.select(); }, selectAll);
          for (const key of text) await page.keyboard.press(key);
        } else if (kind < 8) {
          action = commands[random.bounded(3)];
          await menuCommand(page, action);
        } else if (kind === 8) {
          const ticks = random.bounded(1, 16);
          action = `${ticks} timer ticks`;
          await sleep(ticks * 30);
        } else if (kind === 9) {
          const which = random.bounded(2) === 0 ? 'Opisprogramu1' : 'Oprogramie1';
          const close = random.bounded(2) === 0 ? 'OK' : 'Enter';
          action = `${which}, closed with ${close}`;
          await menuCommand(page, which);
          if (close === 'OK') await click(page, '.OKButton'); else await page.keyboard.press('Enter');
          assert.equal(await page.$$eval('.dialog', (d) => d.length), 0, `${action}: the window stays`);
        } else if (kind === 10) {
          const bar = bars[random.bounded(4)];
          const box = await page.$eval(`#${bar}`, (b) => b.getBoundingClientRect().toJSON());
          const x = random.bounded(Math.floor(box.width));
          action = `click on ${bar} at ${x}`;
          await page.mouse.click(box.x + x + 0.5, box.y + 8);
        } else {
          const item = random.bounded(5);
          action = `list item ${items[item]}`;
          if (await page.$eval('#cbox1-edit', (edit) => !edit.disabled)) {
            await click(page, '#cbox1 .combo-button');
            await click(page, `#cbox1-list-${item}`);
          }
        }
        const s = await snapshot(page);
        if (s.state.hit === 1) ++impacts;
        assert.deepEqual(problemsIn(s), [],
          `seed ${seed}, action ${step} (${action}) -- replay with QUELVAR_SEED=${seed}`);
      }
      assert.ok(impacts > 0, 'the actions never led to an impact');
      assert.deepEqual(pageProblems, []);
      assert.deepEqual(requests, []);
      await page.close();
    });
  }
});
