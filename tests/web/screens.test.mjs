// The window fitted to screens from a phone to a 4K projector: the scale,
// the whole window in view with nothing to scroll sideways, the animation
// filling its place, exactly N x N device pixels a frame pixel where N is
// whole; the lesson panel beside or below; browser zoom on top.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { browserName, launchBrowser } from './support/browser.mjs';
import { readPng, readPngData } from './support/png.mjs';
import { fitOf, openOnScreen, SCREENS } from './support/screens.mjs';

const near = (a, b, within = 0.02) => Math.abs(a - b) <= within;

// quelvar-trace's first frame, 620 x 200, of which the view shows 600 x 200.
function firstTraceFrame() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quelvar-trace-'));
  try {
    execFileSync(process.env.QUELVAR_TRACE, ['--steps', '0', '--png-dir', dir, '--frames', '0'], { stdio: 'ignore' });
    return readPng(path.join(dir, 'frame-00000.png'));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The view on the screen, in device pixels, against the frame scaled by `n`.
async function differingFromFrame(page, frame, n) {
  const box = await page.$eval('#wykres1', (c) => c.getBoundingClientRect().toJSON());
  const shot = readPngData(await page.screenshot({ clip: box, type: 'png' }));
  assert.deepEqual([shot.width, shot.height], [600 * n, 200 * n]);
  let differing = 0;
  for (let y = 0; y < shot.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const s = (y * shot.width + x) * 4;
      const f = (Math.floor(y / n) * frame.width + Math.floor(x / n)) * 4;
      if (shot.rgba[s] !== frame.rgba[f] || shot.rgba[s + 1] !== frame.rgba[f + 1] || shot.rgba[s + 2] !== frame.rgba[f + 2]) ++differing;
    }
  }
  return differing;
}

// The window inside the browser window, the animation filling its place.
function assertFitted(fit, scale) {
  assert.ok(near(fit.scale, scale, 0.0005), `scale ${fit.scale}, expected ${scale}`);
  assert.ok(fit.scrollWidth <= fit.view.width, `scrolls sideways: ${fit.scrollWidth} > ${fit.view.width}`);
  assert.ok(fit.stage.left >= 0 && fit.stage.right <= fit.view.width + 0.01, `stage ${JSON.stringify(fit.stage)}`);
  assert.ok(fit.stage.top >= fit.tools.bottom - 0.01 && fit.stage.bottom <= fit.view.height + 0.01,
    `stage ${JSON.stringify(fit.stage)} in ${fit.view.height}`);
  assert.ok(near(fit.window.width, 615 * scale, 0.05) && near(fit.window.height, 415 * scale, 0.05));
  // Where a picture pixel covers a whole number of device pixels the
  // browser enlarges the picture itself; elsewhere it reduces one k times it.
  const devicePixels = fit.ratio * fit.scale;
  const k = Math.abs(devicePixels - Math.round(devicePixels)) < 1e-6 ? 1 : Math.ceil(devicePixels - 1e-6);
  assert.deepEqual([fit.canvas.width, fit.canvas.height], [600 * k, 200 * k]);
  assert.ok(near(fit.canvas.box.width, 600 * scale, 0.05) && near(fit.canvas.box.height, 200 * scale, 0.05),
    `the view takes ${fit.canvas.box.width} x ${fit.canvas.box.height}`);
}

describe('screens', { skip: browserName !== 'chromium' && 'device emulation is Chromium\'s' }, () => {
  let browser;
  let frame;
  before(async () => {
    browser = await launchBrowser();
    frame = firstTraceFrame();
  });
  after(async () => { await browser.close(); });

  for (const screen of SCREENS) {
    test(`${screen.name}, the window alone`, async () => {
      const { page, problems } = await openOnScreen(browser, screen);
      const fit = await fitOf(page);
      assert.equal(fit.panel, null);
      assertFitted(fit, screen.alone);
      const perFramePixel = fit.ratio * fit.scale;
      if (Number.isInteger(perFramePixel)) assert.equal(await differingFromFrame(page, frame, perFramePixel), 0);
      await page.close();
      assert.deepEqual(problems, []);
    });

    test(`${screen.name}, with the lesson panel ${screen.panel}`, async () => {
      const { page, problems } = await openOnScreen(browser, screen, { panel: true });
      const fit = await fitOf(page);
      assertFitted(fit, screen.withPanel);
      const scale = fit.scale;
      assert.ok(fit.panel, 'the panel is shown');
      assert.ok(near(fit.panel.width, 320 * scale, 0.05) && near(fit.panel.height, 415 * scale, 0.05));
      assert.ok(fit.panel.left >= 0 && fit.panel.right <= fit.view.width + 0.01, 'the panel is not cut off at the side');
      if (screen.panel === 'beside') {
        // 8 pixels apart, each on a device pixel.
        assert.ok(fit.panel.left >= fit.stage.right + 8 - 1 / fit.ratio && fit.panel.bottom <= fit.view.height + 0.01,
          `panel ${JSON.stringify(fit.panel)}, stage ${JSON.stringify(fit.stage)}`);
        assert.ok(near(fit.panel.top, fit.stage.top, 0.5));
      } else {
        assert.ok(fit.panel.top >= fit.stage.bottom, 'below the window');
        assert.ok(fit.scrollHeight >= fit.panel.bottom - 0.5, 'the page reaches down to it');
      }
      const perFramePixel = fit.ratio * fit.scale;
      if (Number.isInteger(perFramePixel)) assert.equal(await differingFromFrame(page, frame, perFramePixel), 0);
      await page.close();
      assert.deepEqual(problems, []);
    });
  }

  test('the fit follows the browser window', async () => {
    const { page, problems } = await openOnScreen(browser, SCREENS[1]);
    await page.setViewport({ width: 1920, height: 1080, deviceScaleFactor: 1 });
    await page.waitForFunction(() => getComputedStyle(document.documentElement).getPropertyValue('--fit-scale') === '2');
    assertFitted(await fitOf(page), 2);
    assert.equal(await differingFromFrame(page, frame, 2), 0);
    await page.close();
    assert.deepEqual(problems, []);
  });

  test('the full-screen button enters and leaves full screen, and the fit follows', async () => {
    const { page, problems } = await openOnScreen(browser, SCREENS[1]);
    const shown = () => page.evaluate(() => ({
      full: document.fullscreenElement === document.documentElement,
      text: document.getElementById('full-screen').textContent,
      fits: document.getElementById('stage').getBoundingClientRect().bottom <= document.documentElement.clientHeight,
    }));
    assert.deepEqual(await shown(), { full: false, text: 'Full screen', fits: true });
    await page.click('#full-screen');
    // The button follows the browser's fullscreenchange, which comes after.
    await page.waitForFunction(() => document.fullscreenElement !== null &&
      document.getElementById('full-screen').textContent !== 'Full screen', { timeout: 5000 }).catch(() => {});
    assert.deepEqual(await shown(), { full: true, text: 'Exit full screen', fits: true });
    assertFitted(await fitOf(page), 1);
    await page.click('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement === null &&
      document.getElementById('full-screen').textContent === 'Full screen', { timeout: 5000 }).catch(() => {});
    assert.deepEqual(await shown(), { full: false, text: 'Full screen', fits: true });
    await page.close();
    assert.deepEqual(problems, []);
  });

  test('the fit follows the panel as it is hidden and shown', async () => {
    const { page, problems } = await openOnScreen(browser, SCREENS[2], { panel: true });
    const scaleIs = (s) => page.waitForFunction((n) => Number(getComputedStyle(document.documentElement).getPropertyValue('--fit-scale')) === n, {}, s);
    await scaleIs(2);
    await page.click('#lesson-panel-toggle');
    await scaleIs(3);
    assertFitted(await fitOf(page), 3);
    await page.click('#lesson-panel-toggle');
    await scaleIs(2);
    await page.close();
    assert.deepEqual(problems, []);
  });

  describe('browser zoom', () => {
    // Zoom as a device-pixel ratio: the browser window is that much fewer
    // CSS pixels wide and each of them that many device pixels.
    for (const zoom of [1.1, 1.25, 1.5, 1.75, 2, 3]) {
      test(`${Math.round(zoom * 100)} % on 1920 x 1080: the animation fills its place`, async () => {
        const screen = { width: Math.floor(1920 / zoom), height: Math.floor(1080 / zoom), ratio: zoom, touch: false };
        const { page, problems } = await openOnScreen(browser, screen);
        const fit = await fitOf(page);
        const whole = Math.max(1, Math.floor(Math.min(screen.width / 617, (screen.height - 32) / 417)));
        const scale = whole >= 1 && 617 <= screen.width && 449 <= screen.height ? whole
          : Math.floor(Math.min(screen.width / 617, (screen.height - 32) / 417) * 1000) / 1000;
        assertFitted(fit, scale);
        if (Number.isInteger(fit.ratio * fit.scale)) assert.equal(await differingFromFrame(page, frame, fit.ratio * fit.scale), 0);
        await page.close();
        assert.deepEqual(problems, []);
      });
    }
  });
});
