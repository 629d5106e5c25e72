// The track bars and the restitution combo box under the user's keys and
// mouse, as on the desktop.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { quelvarTabForEachTest } from './support/browser.mjs';
import { centreOf, click, sleep, snapshot } from './support/quelvar.mjs';
import { readTable } from './support/tables.mjs';

const opened = quelvarTabForEachTest();

const labelOf = { suwakv1: 'Label2', suwakv2: 'Label4', suwakm1: 'Label6', suwakm2: 'Label8' };

describe('track bar keys', () => {
  const rows = [
    ['v1 right', 'suwakv1', 'ArrowRight', 1, 5],
    ['v1 page down', 'suwakv1', 'PageDown', 1, 2],
    ['v1 right past the end', 'suwakv1', 'ArrowRight', 4, 6],
    ['v2 home', 'suwakv2', 'Home', 1, -6],
    ['v2 page up', 'suwakv2', 'PageUp', 1, -1],
    ['m1 up', 'suwakm1', 'ArrowUp', 3, 4],
    ['m1 left at the minimum', 'suwakm1', 'ArrowLeft', 2, 1],
    ['m2 end', 'suwakm2', 'End', 1, 5],
    ['m2 down at the minimum', 'suwakm2', 'ArrowDown', 1, 1],
  ];
  for (const [name, bar, key, presses, position] of rows) {
    test(name, async () => {
      const { page } = opened;
      await page.focus(`#${bar}`);
      const frames = (await snapshot(page)).frames;
      for (let i = 0; i < presses; ++i) await page.keyboard.press(key);
      const s = await snapshot(page);
      assert.equal(s.bars[bar].value, position);
      assert.equal(s.labels[labelOf[bar]], String(position));
      // Every press redraws, also one that leaves the position where it was.
      assert.equal(s.frames, frames + presses);
      if (bar === 'suwakv1') assert.equal(s.state.v1, position * 40);
      if (bar === 'suwakv2') assert.equal(s.state.v2, position * 40);
      if (bar === 'suwakm1') assert.deepEqual([s.state.m1, s.state.r1], [position, 3 * position + 12]);
      if (bar === 'suwakm2') assert.deepEqual([s.state.m2, s.state.r2], [position, 3 * position + 12]);
      // The thumb stands where the desktop puts it (its 13-pixel body one
      // pixel into the 15 pixels it takes).
      const thumb = await page.$eval(`#${bar} .thumb`, (t) => t.offsetLeft);
      const width = await page.$eval(`#${bar}`, (b) => b.clientWidth);
      const [min, max] = bar.startsWith('suwakv') ? [-6, 6] : [1, 5];
      const span = width - 15;
      assert.equal(thumb, 1 + Math.floor((2 * (position - min) * span + (max - min)) / (2 * (max - min))));
    });
  }
});

describe('track bar mouse', () => {
  test('a click beside the thumb pages towards it', async () => {
    const { page } = opened;
    const frames = (await snapshot(page)).frames;
    const box = await page.$eval('#suwakv2', (b) => b.getBoundingClientRect().toJSON());
    await page.mouse.click(box.x + box.width - 8, box.y + 8);
    const s = await snapshot(page);
    assert.equal(s.bars.suwakv2.value, -1);
    assert.equal(s.state.v2, -40);
    assert.equal(s.frames, frames + 1);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'suwakv2');
  });

  test('a held click pages on after half a second', async () => {
    const { page } = opened;
    const box = await page.$eval('#suwakv2', (b) => b.getBoundingClientRect().toJSON());
    const value = () => page.$eval('#suwakv2', (b) => Number(b.getAttribute('aria-valuenow')));
    await page.mouse.move(box.x + box.width - 8, box.y + 8);
    await page.mouse.down();
    await sleep(250);
    assert.equal(await value(), -1);  // one page at once, and no more before half a second
    await page.waitForFunction(() => document.getElementById('suwakv2').getAttribute('aria-valuenow') === '6',
      { timeout: 5000, polling: 20 });
    await page.mouse.up();
    const s = await snapshot(page);
    assert.equal(s.state.v2, 240);
    assert.ok(s.frames >= 1 + 5, `${s.frames} frames`);
  });

  test('dragging the thumb runs the handler for each step it takes', async () => {
    const { page } = opened;
    const thumb = await centreOf(page, '#suwakm1 .thumb');
    const box = await page.$eval('#suwakm1', (b) => b.getBoundingClientRect().toJSON());
    const before = (await snapshot(page)).frames;
    await page.mouse.move(thumb.x, thumb.y);
    await page.mouse.down();
    for (let x = thumb.x; x <= box.x + box.width - 4; x += 6) await page.mouse.move(x, thumb.y);
    await page.mouse.up();
    const s = await snapshot(page);
    assert.equal(s.bars.suwakm1.value, 5);
    assert.equal(s.state.m1, 5);
    assert.equal(s.labels.Label6, '5');
    assert.equal(s.frames, before + 4);
  });

  test('the wheel moves a page a notch at most', async () => {
    const { page } = opened;
    const centre = await centreOf(page, '#suwakv1');
    await page.mouse.move(centre.x, centre.y);
    await page.mouse.wheel({ deltaY: 100 });
    await page.waitForFunction(() => document.getElementById('suwakv1').getAttribute('aria-valuenow') === '2');
    assert.equal((await snapshot(page)).state.v1, 80);
  });

  test('disabled while running: keys and clicks do nothing', async () => {
    const { page } = opened;
    await click(page, '#Start1');
    const box = await page.$eval('#suwakv2', (b) => b.getBoundingClientRect().toJSON());
    await page.mouse.click(box.x + box.width - 8, box.y + 8);
    await page.keyboard.press('ArrowRight');
    const s = await snapshot(page);
    assert.equal(s.bars.suwakv2.value, -3);
    assert.equal(s.state.v2, -120);
  });
});

// Keys for the combo box's edit field, which gets the keyboard first as a
// click would give it: characters, '<' for Backspace, '^' and 'v' for the
// Up and Down arrows.
async function typeIntoCombo(page, keys) {
  const names = { '<': 'Backspace', '^': 'ArrowUp', v: 'ArrowDown' };
  for (const key of keys) await page.keyboard.press(names[key] || key);
}

async function pickFromList(page, text) {
  await click(page, '#cbox1 .combo-button');
  const index = await page.$$eval('#cbox1-list .combo-item', (items, t) => items.findIndex((i) => i.textContent === t), text);
  assert.ok(index >= 0);
  await click(page, `#cbox1-list-${index}`);
}

async function selectAllInCombo(page) {
  await page.$eval('#cbox1-edit', (edit) => { edit.focus(); edit.select(); });
}

describe('combo box typing', () => {
  for (const row of readTable('combo_box_typing.json').rows) {
    test(row.name, async () => {
      const { page } = opened;
      await pickFromList(page, row.first);
      const items = ['0', '0.25', '0.5', '0.75', '1'];
      assert.equal((await snapshot(page)).state.e, items.indexOf(row.first) * 0.25);
      await selectAllInCombo(page);
      await typeIntoCombo(page, row.keys);
      const s = await snapshot(page);
      assert.equal(s.combo.text, row.text);
      assert.equal(s.state.e, row.e);
      assert.equal(await page.$$eval('#cbox1-list .combo-item', (i) => i.length), 5);
    });
  }

  test('the completion is selected, so that the next key replaces it', async () => {
    const { page } = opened;
    await selectAllInCombo(page);
    await typeIntoCombo(page, '0.');
    const selection = await page.$eval('#cbox1-edit', (e) => [e.value, e.selectionStart, e.selectionEnd]);
    assert.deepEqual(selection, ['0.25', 2, 4]);
  });

  test('Enter makes the item the text names the current one', async () => {
    const { page } = opened;
    await selectAllInCombo(page);
    await typeIntoCombo(page, '0.5');
    await page.keyboard.press('Enter');
    await typeIntoCombo(page, '^');
    const s = await snapshot(page);
    assert.equal(s.combo.text, '0.25');
    assert.equal(s.state.e, 0.25);
  });

  test('Alt+Down opens the list; Down and Enter pick', async () => {
    const { page } = opened;
    await page.focus('#cbox1-edit');
    await page.keyboard.down('Alt');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.up('Alt');
    assert.equal(await page.$eval('#cbox1-list', (l) => l.hidden), false);
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    const s = await snapshot(page);
    assert.equal(await page.$eval('#cbox1-list', (l) => l.hidden), true);
    assert.equal(s.combo.text, '0.75');
    assert.equal(s.state.e, 0.75);
  });
});
