// The frames the page shows are quelvar-trace's frames of the same step, pixel
// for pixel: the first one as the window opens, and those after Start.
//
// Environment: QUELVAR_TRACE, the path of quelvar-trace.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, afterEach, before, beforeEach, describe, test } from 'node:test';
import { launchBrowser, openQuelvar } from './support/browser.mjs';
import { readPng } from './support/png.mjs';
import { click, menuCommand, waitForFrames } from './support/quelvar.mjs';

const tracePath = process.env.QUELVAR_TRACE;
const steps = 240;
const traceDirs = [];

// Runs quelvar-trace with `options` and returns a function that reads the
// frame of a step.
function trace(options) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quelvar-trace-'));
  traceDirs.push(dir);
  execFileSync(tracePath, [...options, '--steps', String(steps), '--png-dir', dir, '--frames', `0-${steps}`],
    { stdio: ['ignore', 'ignore', 'inherit'] });
  return (step) => readPng(path.join(dir, `frame-${String(step).padStart(5, '0')}.png`));
}

// The view's 600 x 200 pixels, RGBA. Its canvas holds k x k pixels for each
// of them (k = 2 with the window at scale 2), which must all be one colour.
async function viewPixels(page) {
  const { base64, uneven } = await page.evaluate(() => {
    const canvas = document.getElementById('wykres1');
    const k = canvas.width / 600;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const view = new Uint8ClampedArray(600 * 200 * 4);
    let blocksUneven = 0;
    for (let y = 0; y < 200; ++y) {
      for (let x = 0; x < 600; ++x) {
        const first = (y * k * canvas.width + x * k) * 4;
        view.set(data.subarray(first, first + 4), (y * 600 + x) * 4);
        let even = true;
        for (let dy = 0; dy < k && even; ++dy) {
          for (let dx = 0; dx < k && even; ++dx) {
            const at = ((y * k + dy) * canvas.width + x * k + dx) * 4;
            even = data[at] === data[first] && data[at + 1] === data[first + 1] && data[at + 2] === data[first + 2];
          }
        }
        if (!even) ++blocksUneven;
      }
    }
    let binary = '';
    for (let i = 0; i < view.length; i += 0x8000) binary += String.fromCharCode(...view.subarray(i, i + 0x8000));
    return { base64: btoa(binary), uneven: blocksUneven };
  });
  assert.equal(uneven, 0, 'frame pixels drawn as k x k blocks of one colour');
  return new Uint8Array(Buffer.from(base64, 'base64'));
}

// Compares the view with the part of a 620 x 200 frame it shows.
function assertShows(view, frame, what) {
  assert.deepEqual([frame.width, frame.height], [620, 200]);
  let differing = 0;
  let first = null;
  for (let y = 0; y < 200; ++y) {
    for (let x = 0; x < 600; ++x) {
      const v = (y * 600 + x) * 4;
      const f = (y * 620 + x) * 4;
      if (view[v] !== frame.rgba[f] || view[v + 1] !== frame.rgba[f + 1] || view[v + 2] !== frame.rgba[f + 2] || view[v + 3] !== 255) {
        ++differing;
        first ??= `(${x}, ${y}): page ${[...view.slice(v, v + 3)]}, trace ${[...frame.rgba.slice(f, f + 3)]}`;
      }
    }
  }
  assert.equal(differing, 0, `${what}: ${differing} pixels differ, first at ${first}`);
}

// Runs the animation until at least `step` ticks after Start have been
// drawn, stops it, and returns the step the view shows.
async function stopAfter(page, framesAtStart, step) {
  await waitForFrames(page, framesAtStart, step, 20000);
  await menuCommand(page, 'Stop11');
  return (await page.evaluate(() => window.quelvar.frames)) - framesAtStart;
}

describe('frames', () => {
  let browser;
  let opened;
  before(async () => {
    assert.ok(tracePath && fs.existsSync(tracePath), `QUELVAR_TRACE names no file: ${tracePath}`);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser.close();
    for (const dir of traceDirs) fs.rmSync(dir, { recursive: true, force: true });
  });
  beforeEach(async () => { opened = await openQuelvar(browser); });
  afterEach(async () => {
    await opened.page.close();
    assert.deepEqual(opened.problems, []);
  });

  test('as the window opens and after Start, with the design-time settings', async () => {
    const { page } = opened;
    const frameOf = trace([]);
    assertShows(await viewPixels(page), frameOf(0), 'first frame');
    await menuCommand(page, 'Start1');
    // Past the impact (about step 23), then past a wall (about step 60).
    for (const wanted of [40, 120]) {
      const shown = await stopAfter(page, 1, wanted);
      assert.ok(shown >= wanted && shown <= steps, `step ${shown}`);
      assertShows(await viewPixels(page), frameOf(shown), `step ${shown}`);
      await menuCommand(page, 'Start1');
    }
  });

  test('with other velocities, masses and restitution', async () => {
    const { page } = opened;
    const frameOf = trace(['--v1', '6', '--v2', '-6', '--m1', '2', '--m2', '5', '--e', '0.5']);
    await page.focus('#suwakv1');
    await page.keyboard.press('End');
    await page.focus('#suwakv2');
    await page.keyboard.press('Home');
    await page.focus('#suwakm1');
    await page.keyboard.press('ArrowRight');
    await page.focus('#suwakm2');
    await page.keyboard.press('End');
    await click(page, '#cbox1-edit');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.type('0.5');
    const framesAtStart = await page.evaluate(() => window.quelvar.frames);
    assert.equal(framesAtStart, 5);
    assertShows(await viewPixels(page), frameOf(0), 'frame before Start');
    await menuCommand(page, 'Start1');
    const shown = await stopAfter(page, framesAtStart, 60);
    assertShows(await viewPixels(page), frameOf(shown), `step ${shown}`);
  });

  test('the velocity texts use the locale\'s decimal separator', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    try {
      await page.evaluateOnNewDocument(() => {
        const Original = Intl.NumberFormat;
        // A locale that writes a comma, as German does.
        Intl.NumberFormat = function NumberFormat(locale, options) { return new Original(locale || 'de-DE', options); };
      });
      await page.goto(opened.page.url());
      await page.waitForFunction(() => window.quelvar && window.quelvar.frames >= 1);
      const description = await page.$eval('#wykres1-description', (d) => d.textContent);
      assert.match(description, /at 4,00 and blue ball 2 at -3,00/);
    } finally {
      await context.close();
    }
  });
});
