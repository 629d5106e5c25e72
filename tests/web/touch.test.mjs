// The page by finger: the track bars dragged and their grooves tapped, the
// combo box's arrow and list, the menus, the dialogs' buttons, caption and
// scroll bar; a double tap zooms nothing and a long press opens nothing.
// Chromium's touch emulation, on a tablet and on a phone whose window is
// shown smaller than its own pixels.
import assert from 'node:assert/strict';
import { after, afterEach, before, describe, test } from 'node:test';
import { browserName, launchBrowser } from './support/browser.mjs';
import { centreOf, sleep } from './support/quelvar.mjs';
import { openOnScreen, SCREENS } from './support/screens.mjs';
import { Finger } from './support/touch.mjs';

const tablet = SCREENS.find((s) => s.name.startsWith('1024x768'));
const phone = SCREENS.find((s) => s.name.startsWith('390x844'));

const box = (page, selector) => page.$eval(selector, (e) => e.getBoundingClientRect().toJSON());
const valueOf = (page, bar) => page.$eval(`#${bar}`, (e) => Number(e.getAttribute('aria-valuenow')));

// Counts what the browser would take a gesture over for, and every value a
// track bar shows, from now on.
async function watch(page) {
  await page.evaluate(() => {
    window.testSeen = { pointercancel: 0, contextmenu: 0, values: {} };
    document.addEventListener('pointercancel', () => { ++window.testSeen.pointercancel; }, true);
    // Counted once the page's own listeners have had it.
    window.addEventListener('contextmenu', (event) => { if (!event.defaultPrevented) ++window.testSeen.contextmenu; });
    for (const bar of document.querySelectorAll('.track-bar')) {
      window.testSeen.values[bar.id] = [];
      new MutationObserver(() => window.testSeen.values[bar.id].push(Number(bar.getAttribute('aria-valuenow'))))
        .observe(bar, { attributes: true, attributeFilter: ['aria-valuenow'] });
    }
  });
}
const seen = (page) => page.evaluate(() => window.testSeen);
const range = (from, to) => Array.from({ length: Math.abs(to - from) + 1 }, (_, i) => from + Math.sign(to - from) * i);

describe('touch', { skip: browserName !== 'chromium' && 'touch is emulated through Chromium\'s DevTools protocol' }, () => {
  let browser;
  let opened = null;
  before(async () => { browser = await launchBrowser(); });
  after(async () => { await browser.close(); });
  afterEach(async () => {
    if (opened && !opened.page.isClosed()) await opened.page.close();
    assert.deepEqual(opened.problems, []);
  });
  async function open(screen) {
    opened = await openOnScreen(browser, screen);
    await watch(opened.page);
    return { page: opened.page, finger: await Finger.on(opened.page) };
  }

  const bars = [['suwakv1', -6, 6], ['suwakv2', -6, 6], ['suwakm1', 1, 5], ['suwakm2', 1, 5]];
  for (const screen of [tablet, phone]) {
    test(`${screen.name}: each track bar dragged end to end both ways`, async () => {
      const { page, finger } = await open(screen);
      for (const [bar, min, max] of bars) {
        const start = await valueOf(page, bar);
        const groove = await box(page, `#${bar}`);
        let thumb = await centreOf(page, `#${bar} .thumb`);
        await finger.drag(thumb, { x: groove.right + 10, y: thumb.y }, 40);
        thumb = await centreOf(page, `#${bar} .thumb`);
        await finger.drag(thumb, { x: groove.left - 10, y: thumb.y }, 40);
        // Every position on the way, one handler call each, as the mouse gives.
        assert.deepEqual((await seen(page)).values[bar], [...range(start, max).slice(1), ...range(max, min).slice(1)], bar);
      }
      const { pointercancel } = await seen(page);
      assert.equal(pointercancel, 0);
      const labels = await page.$$eval('#Label2, #Label4, #Label6, #Label8', (all) => all.map((l) => l.textContent));
      assert.deepEqual(labels, ['-6', '-6', '1', '1'].map((v, i) => `${v}${['Initial velocity of ball 1', 'Initial velocity of ball 2', 'Mass of ball 1', 'Mass of ball 2'][i]}: ${v}`));
    });
  }

  test('a tap on a groove pages towards it, both ways', async () => {
    const { page, finger } = await open(tablet);
    const groove = await box(page, '#suwakv2');
    const y = groove.top + 8;
    await finger.tap({ x: groove.right - 4, y });
    assert.equal(await valueOf(page, 'suwakv2'), -1);
    await finger.tap({ x: groove.left + 4, y });
    assert.equal(await valueOf(page, 'suwakv2'), -3);
  });

  test('the combo box\'s arrow opens the list wherever tapped, without a screen keyboard', async () => {
    const { page, finger } = await open(tablet);
    const button = await box(page, '#cbox1 .combo-button');
    const y = button.y + button.height / 2;
    const spots = { centre: button.x + button.width / 2, 'left edge': button.x + 2, 'right edge': button.right - 2 };
    for (const [where, x] of Object.entries(spots)) {
      await finger.tap({ x, y });
      const shown = await page.evaluate(() => ({
        open: !document.getElementById('cbox1-list').hidden,
        inputMode: document.getElementById('cbox1-edit').inputMode,
        focused: document.activeElement.id,
      }));
      assert.deepEqual(shown, { open: true, inputMode: 'none', focused: 'cbox1-edit' }, where);
      await finger.tap({ x, y });
      assert.equal(await page.$eval('#cbox1-list', (l) => l.hidden), true, `${where}: a second tap closes it`);
    }
    await finger.tap({ x: spots.centre, y });
    const item = await page.$$eval('.combo-item', (items) => items[2].getBoundingClientRect().toJSON());
    assert.ok(item.height >= 24, `list items ${item.height} pixels tall`);
    await finger.tap({ x: item.x + item.width / 2, y: item.y + item.height / 2 });
    await page.waitForFunction(() => document.getElementById('cbox1-list').hidden, { timeout: 2000, polling: 10 });
    assert.deepEqual(await page.evaluate(() => [document.getElementById('cbox1-edit').value, window.quelvar.state().e]), ['0.5', 0.5]);
    assert.equal(await page.$eval('#cbox1-list', (l) => l.hidden), true);
  });

  test('menu bar, Help menu, dialogs: OK, caption, scroll bar, close button', async () => {
    const { page, finger } = await open(tablet);
    const tapOn = async (selector) => finger.tap(await centreOf(page, selector));
    // A tap's click comes after the finger has gone: each is waited for.
    const until = (what) => page.waitForFunction(what, { timeout: 2000, polling: 10 });
    await tapOn('#Start1');
    await until(() => window.quelvar.timerActive);
    await tapOn('#Stop11');
    await until(() => !window.quelvar.timerActive);

    await tapOn('#Pomoc1');
    await page.waitForSelector('#Oprogramie1', { visible: true });
    await tapOn('#Oprogramie1');
    await page.waitForSelector('.dialog');
    await tapOn('.OKButton');
    await until(() => !document.querySelector('.dialog'));

    await tapOn('#Pomoc1');
    await page.waitForSelector('#Opisprogramu1', { visible: true });
    await tapOn('#Opisprogramu1');
    await page.waitForSelector('.dialog');
    const before = await box(page, '.dialog');
    const caption = await centreOf(page, '.caption');
    await finger.drag(caption, { x: caption.x - 60, y: caption.y + 40 });
    const moved = await box(page, '.dialog');
    assert.deepEqual([Math.round(moved.x - before.x), Math.round(moved.y - before.y)], [-60, 40]);

    const thumb = await centreOf(page, '.scroll-thumb');
    await finger.drag(thumb, { x: thumb.x, y: thumb.y + 300 });
    const scroller = await page.$eval('.text-scroller', (s) => [s.scrollTop, s.scrollHeight - s.clientHeight]);
    assert.ok(scroller[1] > 0 && scroller[0] === scroller[1], `scrolled to ${scroller[0]} of ${scroller[1]}`);

    // Beside the drawn button, within the finger's 24 pixels.
    const close = await box(page, '.close-button');
    await finger.tap({ x: close.right + 4, y: close.y + close.height / 2 });
    await until(() => !document.querySelector('.dialog'));
    assert.equal((await seen(page)).pointercancel, 0);
  });

  test('a double tap zooms nothing and does what two taps do', async () => {
    const { page, finger } = await open(tablet);
    const groove = await box(page, '#suwakv1');
    await finger.doubleTap({ x: groove.left + 4, y: groove.top + 8 });
    await finger.doubleTap(await centreOf(page, '#opis1'));
    await sleep(400);
    assert.equal(await page.evaluate(() => window.visualViewport.scale), 1);
    assert.equal(await valueOf(page, 'suwakv1'), 0);
  });

  test('a long press opens no menu and selects nothing', async () => {
    const { page, finger } = await open(tablet);
    for (const selector of ['#suwakm1 .thumb', '#opis1', '#StaticText1', '#cbox1 .combo-button', '#Start1']) {
      await finger.longPress(await centreOf(page, selector));
    }
    const after = await page.evaluate(() => ({
      selection: String(window.getSelection()), m1: window.quelvar.state().m1, timer: window.quelvar.timerActive,
    }));
    assert.equal((await seen(page)).contextmenu, 0);
    assert.deepEqual([after.selection, after.m1], ['', 1]);
  });
});
