// The page as the main window: its layout, fonts, first state, tab order and
// menu, and what assistive technology is told.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { browserName, openQuelvar, pageUrl, quelvarTabForEachTest } from './support/browser.mjs';
import { readPngData } from './support/png.mjs';
import { classify, click, snapshot } from './support/quelvar.mjs';
import { readTable } from './support/tables.mjs';

const states = readTable('main_window_states.json');

const opened = quelvarTabForEachTest();

// Where an element is in the client area below the menu bar.
async function rectInClient(page, selector) {
  return page.$eval(selector, (element) => {
    const client = document.getElementById('centralWidget').getBoundingClientRect();
    const r = element.getBoundingClientRect();
    return { x: r.left - client.left, y: r.top - client.top, width: r.width, height: r.height };
  });
}

describe('layout', () => {
  test('the window: 615 x 397 below an 18-pixel menu bar, centred with the lesson panel below the page tools on whole pixels', async () => {
    const { page } = opened;
    assert.equal(await page.title(), 'Quelvar');
    const geometry = await page.evaluate(() => {
      const r = (id) => document.getElementById(id).getBoundingClientRect();
      const view = document.documentElement;
      return { window: r('Form1').toJSON(), client: r('centralWidget').toJSON(), menu: r('MainMenu1').toJSON(),
        stage: r('stage').toJSON(), panel: r('lesson-panel').toJSON(),
        viewWidth: view.clientWidth, viewHeight: view.clientHeight };
    });
    // The stage holds the window and its 1-pixel frame; the tools take 32 pixels above.
    assert.deepEqual([geometry.stage.width, geometry.stage.height], [617, 417]);
    assert.deepEqual([geometry.window.left - geometry.stage.left, geometry.window.top - geometry.stage.top], [1, 1]);
    assert.deepEqual([geometry.client.width, geometry.client.height], [615, 397]);
    assert.deepEqual([geometry.menu.width, geometry.menu.height], [615, 18]);
    assert.equal(geometry.client.top - geometry.window.top, 18);
    assert.ok(Number.isInteger(geometry.window.left) && Number.isInteger(geometry.window.top));
    assert.ok(Math.abs(geometry.stage.left * 2 + 617 - geometry.viewWidth) <= 1);
    // The panel is below the window in a browser window this narrow; the two
    // are centred together below the tools, or start just below them where
    // they do not fit.
    assert.ok(geometry.panel.top >= geometry.stage.bottom);
    const together = geometry.panel.bottom - geometry.stage.top;
    const room = geometry.viewHeight - 32;
    assert.ok(Math.abs((geometry.stage.top - 32) * 2 + together - room) <= 1 ||
      (geometry.stage.top === 32 && together > room));
  });

  for (const control of readTable('main_window_layout.json').controls) {
    test(`control ${control.name}`, async () => {
      const { page } = opened;
      const rect = await rectInClient(page, `#${control.name}`);
      assert.deepEqual([rect.x, rect.y], [control.x, control.y]);
      if (!control.sizesToText) {
        assert.deepEqual([rect.width, rect.height], [control.width, control.height]);
        return;
      }
      // Sized to its text, which fits whole, one line of the font high.
      const text = await page.$eval(`#${control.name} .shown`, (span) => {
        const range = document.createRange();
        range.selectNodeContents(span);
        return range.getBoundingClientRect().width;
      });
      assert.ok(Math.abs(rect.width - text) < 0.5, `width ${rect.width}, text ${text}`);
      assert.equal(rect.height, 14);
    });
  }

  test('fonts of the layouts, the fixed texts fitting their boxes', async () => {
    const fonts = await opened.page.evaluate(async () => {
      await document.fonts.ready;
      const font = (selector) => {
        const element = document.querySelector(selector);
        const style = getComputedStyle(element);
        const text = document.createRange();
        text.selectNodeContents(element.querySelector('.shown') || element);
        const fits = element.value !== undefined ? element.scrollWidth <= element.clientWidth
          : text.getBoundingClientRect().width <= element.getBoundingClientRect().width + 0.01;
        return [style.fontFamily.split(',')[0].trim(), style.fontSize, style.fontWeight, fits];
      };
      const faces = ['11px qv-sans', 'bold 11px qv-sans', '13px qv-serif', 'italic 13px qv-serif', 'bold 22px qv-title'];
      const loaded = await Promise.all(faces.map((f) => document.fonts.load(f)));
      return {
        loaded: loaded.every((list) => list.length === 1),
        opis1: font('#opis1'), opis3: font('#opis3'), Label1: font('#Label1'), Label8: font('#Label8'),
        StaticText1: font('#StaticText1'), cbox1: font('#cbox1-edit'),
      };
    });
    assert.ok(fonts.loaded);
    assert.deepEqual(fonts.opis1, ['qv-sans', '11px', '700', true]);
    assert.deepEqual(fonts.opis3, ['qv-sans', '11px', '700', true]);
    assert.deepEqual(fonts.Label1, ['qv-sans', '12px', '400', true]);
    assert.deepEqual(fonts.Label8, ['qv-sans', '12px', '400', true]);
    assert.deepEqual(fonts.StaticText1, ['qv-sans', '11px', '400', true]);
    assert.deepEqual(fonts.cbox1, ['qv-sans', '11px', '400', true]);
  });

  test('text is set glyph by glyph, unkerned', async () => {
    // A kerned "AV" or "To" would come out narrower than its letters apart,
    // by more than half a pixel at 11 pixels; widths are laid out in 1/64
    // pixels.
    const widths = await opened.page.evaluate(async () => {
      await document.fonts.ready;
      const label = document.getElementById('StaticText1');
      const measure = (text) => {
        const span = document.createElement('span');
        span.textContent = text;
        label.appendChild(span);
        const width = span.getBoundingClientRect().width;
        span.remove();
        return width;
      };
      return ['AV', 'To', 'Ty', 'fi', 'Wa'].map((pair) => [measure(pair), measure(pair[0]) + measure(pair[1])]);
    });
    for (const [together, apart] of widths) assert.ok(Math.abs(together - apart) < 0.05, `${together} vs ${apart}`);
  });
});

describe('the window as it opens', () => {
  test('shows the design-time values in the Set-up state', async () => {
    const s = await snapshot(opened.page);
    assert.deepEqual(s.labels, { Label2: '4', Label4: '-3', Label6: '1', Label8: '1' });
    assert.equal(s.status, states.statuses.atStart);
    assert.equal(s.combo.text, '1');
    const { state, problems } = classify(s, states.statuses);
    assert.equal(state, 'Set-up');
    assert.deepEqual(problems, []);
    assert.equal(s.frames, 1);
    assert.deepEqual([s.state.v1, s.state.v2, s.state.e, s.state.dt], [160, -120, 1, 0]);
  });

  test('the script puts nothing on window but window.quelvar', async () => {
    const page = await opened.browser.newPage();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'namesBefore', { value: Object.getOwnPropertyNames(window) });
    });
    await page.goto(pageUrl, { waitUntil: 'load' });
    await page.waitForFunction(() => window.quelvar && window.quelvar.frames >= 1);
    const added = await page.evaluate(() => Object.getOwnPropertyNames(window).filter((n) => !window.namesBefore.includes(n)));
    await page.close();
    // Puppeteer's own helpers aside.
    assert.deepEqual(added.filter((name) => name !== 'namesBefore' && !name.includes('ariaQuerySelector')), ['quelvar']);
  });

  test('colour keys: a red and a blue disc', async () => {
    const colours = await opened.page.evaluate(() => ['Shape1', 'Shape2'].map((id) => {
      const data = document.getElementById(id).getContext('2d').getImageData(0, 0, 17, 10).data;
      const at = (x, y) => [...data.slice((y * 17 + x) * 4, (y * 17 + x) * 4 + 3)];
      return { centre: at(8, 5), corner: at(0, 0), edge: at(3, 5) };
    }));
    assert.deepEqual(colours[0].centre, [255, 0, 0]);
    assert.deepEqual(colours[1].centre, [0, 0, 255]);
    assert.deepEqual(colours[0].edge, [255, 0, 0]);
    assert.deepEqual(colours[0].corner, [0, 0, 0]);  // transparent, the window shows through
  });

  test('the combo box has the keyboard first; Tab goes round the controls, then the lesson panel\'s and the page tools', async () => {
    const { page } = opened;
    assert.equal(await page.evaluate(() => document.activeElement.id), 'cbox1-edit');
    // The full-screen button, where the browser offers full screen, comes last.
    const fullScreen = await page.evaluate(() => !document.getElementById('full-screen').hidden);
    const expected = ['suwakv1', 'suwakv2', 'suwakm1', 'suwakm2', 'save-csv', 'save-svg', 'save-png', 'save-gif',
      'lesson-panel-toggle', ...(fullScreen ? ['full-screen'] : []), 'cbox1-edit'];
    const order = [];
    for (let i = 0; i < expected.length; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, expected);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.id), expected[expected.length - 2]);
    const labelsFocusable = await page.$$eval('.label', (labels) => labels.filter((l) => l.tabIndex >= 0).length);
    assert.equal(labelsFocusable, 0);
  });

  test('menu bar: four commands and Help with Contents and About', async () => {
    const { page } = opened;
    const bar = await page.$$eval('#MainMenu1 > .bar-item', (items) => items.map((i) => i.textContent));
    assert.deepEqual(bar, ['Start', 'Stop', 'Restart', 'Exit', 'Help']);
    assert.equal(await page.$eval('#Pomoc1-menu', (menu) => menu.hidden), true);
    await click(page, '#Pomoc1');
    const items = await page.$$eval('#Pomoc1-menu .menu-item', (list) => list.map((i) => [i.textContent, i.checkVisibility()]));
    assert.deepEqual(items, [['Contents', true], ['About', true]]);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#Pomoc1-menu', (menu) => menu.hidden), true);
  });
});

describe('screens with more than one device pixel a CSS pixel', () => {
  // The view's picture on the screen at `ratio` device pixels a CSS pixel
  // (the window at scale 1 in 800 x 600), and the canvas's own pixels.
  async function viewOnScreen(ratio) {
    const { page, problems } = await openQuelvar(opened.browser, { width: 800, height: 600, deviceScaleFactor: ratio });
    assert.equal(await page.evaluate(() => window.devicePixelRatio), ratio);
    const box = await page.$eval('#wykres1', (c) => c.getBoundingClientRect().toJSON());
    const shot = readPngData(await page.screenshot({ clip: box, type: 'png' }));
    // The pixels come as base64: an array of millions of numbers is slow to pass.
    const canvas = await page.$eval('#wykres1', (c) => {
      const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let binary = '';
      for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
      return { width: c.width, height: c.height, base64: btoa(binary) };
    });
    canvas.data = new Uint8Array(Buffer.from(canvas.base64, 'base64'));
    await page.close();
    assert.deepEqual(problems, []);
    return { box, shot, canvas };
  }

  for (const factor of [2, 3]) {
    test(`at ${factor}, each frame pixel is ${factor} x ${factor} device pixels`, async () => {
      const { box, shot, canvas } = await viewOnScreen(factor);
      assert.deepEqual([box.width, box.height], [600, 200]);
      // The picture itself, enlarged by the browser.
      assert.deepEqual([canvas.width, canvas.height], [600, 200]);
      assert.deepEqual([shot.width, shot.height], [600 * factor, 200 * factor]);
      let differing = 0;
      for (let y = 0; y < shot.height; ++y) {
        for (let x = 0; x < shot.width; ++x) {
          const s = (y * shot.width + x) * 4;
          const c = (Math.floor(y / factor) * canvas.width + Math.floor(x / factor)) * 4;
          if (shot.rgba[s] !== canvas.data[c] || shot.rgba[s + 1] !== canvas.data[c + 1] || shot.rgba[s + 2] !== canvas.data[c + 2]) ++differing;
        }
      }
      assert.equal(differing, 0);
    });
  }

  test('at 1.5, the picture drawn at 2 and reduced to fill its place', async () => {
    const { box, shot, canvas } = await viewOnScreen(1.5);
    assert.deepEqual([box.width, box.height], [600, 200]);
    assert.deepEqual([canvas.width, canvas.height], [1200, 400]);
    assert.deepEqual([shot.width, shot.height], [900, 300]);
    // Flat colours come out as they are; only edges are blended.
    let far = 0;
    for (let y = 0; y < shot.height; ++y) {
      for (let x = 0; x < shot.width; ++x) {
        const s = (y * shot.width + x) * 4;
        const c = (Math.floor((y * 4) / 3) * canvas.width + Math.floor((x * 4) / 3)) * 4;
        const difference = Math.max(...[0, 1, 2].map((i) => Math.abs(shot.rgba[s + i] - canvas.data[c + i])));
        if (difference > 48) ++far;
      }
    }
    assert.ok(far <= shot.width * shot.height * 0.02, `${far} pixels far from the picture`);
  });
});

describe('assistive technology', { skip: browserName !== 'chromium' && 'the accessibility tree is read through Chromium' }, () => {
  // Every node of the accessibility tree, flattened.
  async function nodes(page) {
    const tree = await page.accessibility.snapshot({ interestingOnly: false });
    const all = [];
    const walk = (node) => { all.push(node); (node.children || []).forEach(walk); };
    walk(tree);
    return all;
  }
  const find = (all, role, name) => all.find((n) => n.role === role && n.name === name);

  test('names, roles and descriptions as on the desktop', async () => {
    const all = await nodes(opened.page);
    const sliders = [
      ['Initial velocity of ball 1', 'In velocity units, from -6 to 6; positive is to the right'],
      ['Initial velocity of ball 2', 'In velocity units, from -6 to 6; positive is to the right'],
      ['Mass of ball 1', 'From 1 to 5; a heavier ball is drawn larger'],
      ['Mass of ball 2', 'From 1 to 5; a heavier ball is drawn larger'],
    ];
    for (const [name, description] of sliders) {
      const slider = find(all, 'slider', name);
      assert.ok(slider, name);
      assert.equal(slider.description, description);
    }
    assert.equal(find(all, 'slider', 'Initial velocity of ball 2').value, -3);
    const combo = find(all, 'combobox', 'Coefficient of restitution');
    assert.ok(combo);
    assert.equal(combo.value, '1');
    assert.equal(combo.description, '0 for a perfectly plastic collision up to 1 for a perfectly elastic one');
    for (const name of ['Collision animation', 'Colour of ball 1: red', 'Colour of ball 2: blue']) {
      assert.ok(find(all, 'image', name) || find(all, 'img', name), name);
    }
    for (const name of ['Initial velocities', 'Masses', 'Coefficient of restitution']) assert.ok(find(all, 'group', name), name);
    for (const text of ['Initial velocity of ball 1: 4', 'Mass of ball 2: 1', `Status: ${states.statuses.atStart}`,
      'v1, initial velocity of ball 1', 'm2, mass of ball 2', 'Coefficient of restitution', 'Initial velocities']) {
      assert.ok(find(all, 'StaticText', text), text);
    }
    assert.ok(find(all, 'menubar', 'Commands'));
    for (const name of ['Start', 'Stop', 'Restart', 'Exit', 'Help']) assert.ok(find(all, 'menuitem', name), name);
  });

  test('the frame states both velocities, and follows them', async () => {
    const { page } = opened;
    const description = async () => find(await nodes(page), 'image', 'Collision animation').description;
    const first = await description();
    assert.match(first, /Red ball 1 moves at 4\.00 and blue ball 2 at -3\.00 velocity units/);
    await page.focus('#suwakv1');
    await page.keyboard.press('ArrowLeft');
    assert.match(await description(), /at 3\.00 and blue ball 2 at -3\.00/);
    const status = await page.evaluate(() => document.querySelector('#Label2 .spoken').textContent);
    assert.equal(status, 'Initial velocity of ball 1: 3');
  });

  test('the status line is a polite live region, its Polish texts marked Polish', async () => {
    const { page } = opened;
    const status = () => page.$eval('#StaticText1', (s) => ({ role: s.getAttribute('role'), lang: s.lang }));
    assert.deepEqual(await status(), { role: 'status', lang: '' });
    const node = find(await nodes(page), 'status', '');
    assert.ok(node || find(await nodes(page), 'status', `Status: ${states.statuses.atStart}`), 'a status node');
    await click(page, '#Start1');
    assert.deepEqual(await status(), { role: 'status', lang: 'pl' });
    await click(page, '#Wyczysc1');
    assert.deepEqual(await status(), { role: 'status', lang: 'pl' });
  });
});

describe('focus', () => {
  // The focused control's outline, as drawn.
  const outline = (page) => page.evaluate(() => {
    const focused = document.activeElement;
    const box = focused.closest('.combo-box') || focused;
    const style = getComputedStyle(box);
    return { id: focused.id, style: style.outlineStyle, width: parseFloat(style.outlineWidth) };
  });

  test('every control the keyboard reaches has a dotted focus rectangle', async () => {
    const { page } = opened;
    const seen = new Map();
    for (let i = 0; i < 20; ++i) {
      await page.keyboard.press('Tab');
      const o = await outline(page);
      seen.set(o.id, o);
    }
    // The window's controls and the page's tools; the lesson panel draws its own.
    const ours = ['cbox1-edit', 'suwakv1', 'suwakv2', 'suwakm1', 'suwakm2', 'full-screen', 'lesson-panel-toggle'];
    for (const id of ours) {
      const o = seen.get(id);
      assert.ok(o, `${id} reached`);
      assert.ok(o.style === 'dotted' && o.width >= 1, `${id}: ${o.style} ${o.width}`);
    }
  });
});
