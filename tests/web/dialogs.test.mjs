// The Contents and About windows: their text, link, layout and keys, and
// their life in front of the running main window.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { browserName, quelvarTabForEachTest } from './support/browser.mjs';
import { click, menuCommand, sleep, snapshot, waitForFrames } from './support/quelvar.mjs';
import { readTable } from './support/tables.mjs';

const kShownWebAddress = 'www.wikipedia.org';
const kOpenedWebAddress = 'https://en.wikipedia.org/wiki/Coefficient_of_restitution';
const layouts = Object.fromEntries(readTable('info_windows_layout.json').windows.map((w) => [w.name, w]));
// text: the class of the window's text field, which takes the keyboard.
const dialogs = {
  Contents: { command: 'Opisprogramu1', caption: layouts.Contents.caption, size: [layouts.Contents.width, layouts.Contents.height], text: 'text-scroller' },
  About: { command: 'Oprogramie1', caption: layouts.About.caption, size: [layouts.About.width, layouts.About.height], text: 'Memo1' },
};

const opened = quelvarTabForEachTest();

const dialogOpen = (page) => page.evaluate(() => document.querySelectorAll('.dialog').length);

describe('Contents', () => {
  test('the scroll bar: an arrow scrolls a line, the groove a page', async () => {
    const { page } = opened;
    await menuCommand(page, 'Opisprogramu1');
    const scrolled = async () => page.$eval('.text-scroller', (s) => s.scrollTop);
    const thumb = async () => page.$eval('.scroll-thumb', (t) => [t.offsetTop, t.offsetHeight]);
    assert.deepEqual(await thumb(), [0, Math.round((174 * 202) / 278)]);
    await click(page, '.scroll-down');
    assert.equal(await scrolled(), 20);
    await click(page, '.scroll-up');
    assert.equal(await scrolled(), 0);
    const groove = await page.$eval('.scroll-groove', (g) => g.getBoundingClientRect().toJSON());
    await page.mouse.click(groove.x + 7, groove.y + groove.height - 3);
    await page.waitForFunction(() => document.querySelector('.scroll-thumb').offsetTop > 0);
    assert.equal(await scrolled(), 76);
    assert.deepEqual(await thumb(), [174 - Math.round((174 * 202) / 278), Math.round((174 * 202) / 278)]);
  });

  test('the physics in runs of coloured text, opened at its beginning', async () => {
    const { page } = opened;
    await menuCommand(page, 'Opisprogramu1');
    const field = await page.$eval('.RichEdit1 [role="textbox"]', (edit) => {
      const runs = [];
      for (const paragraph of edit.querySelectorAll('p')) {
        if (runs.length) runs.push(['\n', 'rgb(0, 0, 0)', false]);
        for (const node of paragraph.childNodes) {
          const element = node.nodeType === Node.TEXT_NODE ? paragraph : node;
          const style = getComputedStyle(element);
          const run = [node.textContent, style.color, style.fontStyle === 'italic'];
          const last = runs[runs.length - 1];
          if (last && last[0] !== '\n' && last[1] === run[1] && last[2] === run[2]) last[0] += run[0];
          else runs.push(run);
        }
      }
      const style = getComputedStyle(edit);
      return { runs, family: style.fontFamily.split(',')[0], size: style.fontSize, weight: style.fontWeight,
        scrolls: edit.scrollHeight > edit.clientHeight, top: edit.scrollTop,
        role: edit.getAttribute('role'), readOnly: edit.getAttribute('aria-readonly') };
    });
    const colours = { black: 'rgb(0, 0, 0)', blue: 'rgb(0, 0, 255)', red: 'rgb(255, 0, 0)' };
    const expected = readTable('contents_text.json').runs.map(([text, colour, italic]) => [text, colours[colour], italic]);
    assert.deepEqual(field.runs, expected);
    // Ten points, which the desktop sets at 13 pixels.
    assert.deepEqual([field.family, field.size, field.weight], ['qv-serif', '13px', '400']);
    assert.ok(field.scrolls);
    assert.equal(field.top, 0);
    assert.deepEqual([field.role, field.readOnly], ['textbox', 'true']);
  });

  test('the link opens the page in a new tab that knows nothing of this one', async () => {
    const { page } = opened;
    await menuCommand(page, 'Opisprogramu1');
    const link = await page.$eval('.link', (a) => {
      const style = getComputedStyle(a);
      return { text: a.textContent, underline: style.textDecorationLine, colour: style.color, cursor: style.cursor,
        title: a.title, tabIndex: a.tabIndex, rel: a.rel.split(' ').includes('noopener') };
    });
    assert.deepEqual(link, { text: kShownWebAddress, underline: 'underline', colour: 'rgb(0, 0, 0)', cursor: 'default',
      title: 'Połącz się ze stroną internetową', tabIndex: -1, rel: true });
    await click(page, '.link');
    // Firefox shows its error page for the address, which cannot load here.
    const opens = (url) => url === kOpenedWebAddress ||
      (URL.canParse(url) && new URL(url).searchParams.get('u') === kOpenedWebAddress);
    const tab = await opened.browser.waitForTarget((t) => opens(t.url()), { timeout: 5000 });
    const tabPage = await tab.page();
    if (tabPage) await tabPage.close();
    // This page is where it was, the window still open.
    assert.equal(page.url(), opened.page.url());
    assert.equal(await dialogOpen(page), 1);
  });
});

describe('About', () => {
  test('licence notice in ten lines, all in view; the title and copyright', async () => {
    const { page } = opened;
    await menuCommand(page, 'Oprogramie1');
    const about = await page.evaluate(() => {
      const memo = document.querySelector('.Memo1');
      const title = getComputedStyle(document.querySelector('.about .StaticText1'));
      return { lines: memo.textContent.split('\n').length, mit: memo.textContent.includes('MIT License'),
        fits: memo.scrollHeight <= memo.clientHeight && memo.scrollWidth <= memo.clientWidth,
        copyright: document.querySelector('.about .Label2').textContent,
        title: [title.fontFamily.split(',')[0], title.fontSize, title.fontWeight, title.color],
        font: getComputedStyle(document.querySelector('.dialog-client.about')).fontSize };
    });
    assert.deepEqual(about, { lines: 10, mit: true, fits: true, copyright: '\u00A9 2026 The Quelvar developers',
      title: ['qv-title', '22px', '700', 'rgb(128, 0, 0)'], font: '9px' });
  });

  test('the banner: pale beige above, gold below, its lowest 20 rows cut off', async () => {
    const { page } = opened;
    await menuCommand(page, 'Oprogramie1');
    const banner = await page.evaluate(async () => {
      const image = document.querySelector('.about .banner');
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = 54;
      canvas.height = 285;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const at = (x, y) => [...context.getImageData(x, y, 1, 1).data.slice(0, 3)];
      const client = document.querySelector('.dialog-client.about').getBoundingClientRect();
      return { size: [image.naturalWidth, image.naturalHeight], top: at(2, 2), bottom: at(2, 282),
        below: image.getBoundingClientRect().bottom - client.bottom, alt: image.alt };
    });
    assert.deepEqual(banner.size, [54, 285]);
    const [r, g, b] = banner.top;
    assert.ok(Math.min(r, g, b) > 200 && Math.max(r, g, b) - Math.min(r, g, b) < 60, `top ${banner.top}`);
    const [r2, g2, b2] = banner.bottom;
    assert.ok(r2 > 180 && g2 > 130 && b2 < 70, `bottom ${banner.bottom}`);
    assert.equal(banner.below, 20);
    assert.equal(banner.alt, 'Quelvar banner');
  });
});

describe('both windows', () => {
  const layout = Object.values(layouts).flatMap((window) => window.controls.map((c) => [window.name, c.name, c.x, c.y, c.width, c.height]));
  for (const [which, name, x, y, width, height] of layout) {
    test(`layout: ${which} ${name}`, async () => {
      const { page } = opened;
      await menuCommand(page, dialogs[which].command);
      const geometry = await page.evaluate((selector) => {
        const client = document.querySelector('.dialog-client').getBoundingClientRect();
        const r = document.querySelector(selector).getBoundingClientRect();
        return { rect: [r.left - client.left, r.top - client.top, r.width, r.height],
          client: [client.width, client.height], caption: document.querySelector('.caption').textContent };
      }, `.dialog-client .${name}`);
      assert.deepEqual(geometry.rect, [x, y, width, height]);
      assert.deepEqual(geometry.client, dialogs[which].size);
      assert.equal(geometry.caption, dialogs[which].caption);
    });
  }

  // O: OK clicked, R: Return, E: Enter on the keypad, X: Escape, T: Tab,
  // C: the close button. The window stays open or closes.
  const closing = [['O', true], ['R', true], ['E', true], ['X', false], ['TR', false], ['TTR', true], ['C', true]]
    // Puppeteer names no keypad Enter for Firefox.
    .filter(([keys]) => browserName !== 'firefox' || !keys.includes('E'));
  for (const which of Object.keys(dialogs)) {
    for (const [keys, closes] of closing) {
      test(`keys: ${which} ${keys} ${closes ? 'closes' : 'stays open'}`, async () => {
        const { page } = opened;
        await menuCommand(page, dialogs[which].command);
        assert.equal(await page.evaluate(() => document.activeElement.className), 'OKButton push-button');
        let focusExpected = 'OKButton';
        for (const key of keys) {
          if (key === 'O') await click(page, '.OKButton');
          else if (key === 'R') await page.keyboard.press('Enter');
          else if (key === 'E') await page.keyboard.press('NumpadEnter');
          else if (key === 'X') await page.keyboard.press('Escape');
          else if (key === 'C') await click(page, '.close-button');
          else if (key === 'T') {
            await page.keyboard.press('Tab');
            focusExpected = focusExpected === 'OKButton' ? dialogs[which].text : 'OKButton';
            assert.ok((await page.evaluate(() => document.activeElement.className)).startsWith(focusExpected));
          }
        }
        await sleep(50);
        assert.equal(await dialogOpen(page), closes ? 0 : 1);
        if (closes) assert.equal(await page.evaluate(() => document.getElementById('Form1').inert), false);
      });
    }
  }

  // The point is in the client area, or outside the window where x < 0.
  for (const row of readTable('info_windows_clicks.json').rows) {
    test(`${row.window}: a click on ${row.name}, then Enter ${row.closes ? 'closes' : 'stays open'}`, async () => {
      const { page } = opened;
      await menuCommand(page, dialogs[row.window].command);
      const client = await page.$eval('.dialog-client', (c) => c.getBoundingClientRect().toJSON());
      await page.mouse.click(client.x + row.x, client.y + row.y);
      await page.keyboard.press('Enter');
      await sleep(50);
      assert.equal(await dialogOpen(page), row.closes ? 0 : 1);
    });
  }

  for (const which of Object.keys(dialogs)) {
    test(`each showing of ${which} is a new, modal window`, async () => {
      const { page } = opened;
      const shown = [];
      for (let showing = 0; showing < 2; ++showing) {
        await menuCommand(page, dialogs[which].command);
        shown.push(await page.evaluate(() => {
          const dialog = document.querySelector('.dialog');
          dialog.dataset.showing = String(document.querySelectorAll('[data-showing]').length);
          return { caption: dialog.querySelector('.caption').textContent, modal: dialog.getAttribute('aria-modal'),
            ownerInert: document.getElementById('Form1').inert };
        }));
        // The main window takes no clicks meanwhile.
        await click(page, '#Start1');
        assert.equal((await snapshot(page)).timer, false);
        await click(page, '.OKButton');
        assert.equal(await dialogOpen(page), 0);
      }
      for (const s of shown) assert.deepEqual(s, { caption: dialogs[which].caption, modal: 'true', ownerInert: true });
      assert.equal(await page.evaluate(() => document.querySelectorAll('[data-showing]').length), 0);
    });
  }

  test('the animation goes on behind', async () => {
    const { page } = opened;
    await menuCommand(page, 'Start1');
    await menuCommand(page, 'Oprogramie1');
    const before = await snapshot(page);
    await waitForFrames(page, before.frames, 5);
    const during = await snapshot(page);
    // Ball 1 moves every step (towards ball 2, then back after the impact).
    assert.notEqual(during.state.x1, before.state.x1);
    await page.keyboard.press('Enter');
    assert.equal(await dialogOpen(page), 0);
  });

  test('the keyboard goes back to the control that had it', async () => {
    const { page } = opened;
    await page.focus('#suwakm2');
    await page.keyboard.press('F10');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.querySelector('.caption').textContent), 'About');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'suwakm2');
  });
});
