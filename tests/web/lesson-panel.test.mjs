// The lesson panel beside the window: its files are quelvar-trace's for the
// same run (CSV and SVG byte for byte, the frame pixel for pixel, the GIF
// byte for byte), its live values are the CSV's last line, and its button
// and #window hide and show it.
//
// Environment: QUELVAR_TRACE, the path of quelvar-trace.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, afterEach, before, beforeEach, describe, test } from 'node:test';
import { browserName, launchBrowser, openQuelvar, pageUrl } from './support/browser.mjs';
import { readPng, readPngData } from './support/png.mjs';
import { click, menuCommand } from './support/quelvar.mjs';

const tracePath = process.env.QUELVAR_TRACE;
const workDirs = [];
const DESIGN = { v1: 4, v2: -3, m1: 1, m2: 1, e: '1' };
const GIF_FRAME_LIMIT = 2000;

function workDir() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quelvar-panel-'));
  workDirs.push(dir);
  return dir;
}

function traceArgs(run) {
  return ['--v1', String(run.v1), '--v2', String(run.v2), '--m1', String(run.m1), '--m2', String(run.m2), '--e', run.e];
}

// What quelvar-trace makes of `run` stopped at `step`: the CSV, the graph,
// the frame of the step and the animation of its first steps.
function traceFiles(run, step) {
  const dir = workDir();
  const env = { ...process.env, LC_ALL: 'C' };
  const csv = execFileSync(tracePath, [...traceArgs(run), '--steps', String(step), '--plot', path.join(dir, 'graph.svg'),
    '--png-dir', dir, '--frames', String(step)], { env, stdio: ['ignore', 'pipe', 'inherit'] });
  execFileSync(tracePath, [...traceArgs(run), '--steps', String(Math.min(step, GIF_FRAME_LIMIT - 1)),
    '--gif', path.join(dir, 'run.gif')], { env, stdio: ['ignore', 'ignore', 'inherit'] });
  return {
    csv,
    svg: fs.readFileSync(path.join(dir, 'graph.svg')),
    png: readPng(path.join(dir, `frame-${String(step).padStart(5, '0')}.png`)),
    gif: fs.readFileSync(path.join(dir, 'run.gif')),
  };
}

// Catches what the page hands the browser to download: the blob and the
// name, with no download made.
async function catchSaves(page, { failing = false } = {}) {
  await page.evaluate((failing) => {
    window.testSaves = [];
    const create = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      if (failing) throw new Error('no room for it');
      const url = create.call(URL, blob);
      window.testSaves.push({ url, blob, name: null });
      return url;
    };
    HTMLAnchorElement.prototype.click = function clickCaught() {
      const save = window.testSaves.find((s) => s.url === this.href);
      if (save) save.name = this.download;
    };
  }, failing);
}

// Clicks a save button and returns the file the page saved and what its
// status line said.
async function save(page, button) {
  const before = await page.evaluate(() => window.testSaves.length);
  await page.$eval('#lesson-status', (s) => { s.textContent = ''; });
  await page.click(button);
  await page.waitForFunction(() => document.getElementById('lesson-status').textContent !== '', { polling: 10 });
  const caught = await page.evaluate(async (at) => {
    const status = document.getElementById('lesson-status').textContent;
    const saved = window.testSaves[at];
    if (!saved) return { status };
    const bytes = new Uint8Array(await saved.blob.arrayBuffer());
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { status, name: saved.name, type: saved.blob.type, base64: btoa(binary) };
  }, before);
  return { ...caught, bytes: caught.base64 === undefined ? null : Buffer.from(caught.base64, 'base64') };
}

// Moves the controls from their design-time positions to `run`'s.
async function setControls(page, run) {
  for (const [bar, name] of [['#suwakv1', 'v1'], ['#suwakv2', 'v2'], ['#suwakm1', 'm1'], ['#suwakm2', 'm2']]) {
    const moves = run[name] - DESIGN[name];
    await page.focus(bar);
    for (let i = 0; i < Math.abs(moves); ++i) await page.keyboard.press(moves > 0 ? 'ArrowRight' : 'ArrowLeft');
  }
  if (run.e !== DESIGN.e) {
    await click(page, '#cbox1-edit');
    await page.keyboard.down('Control');
    await page.keyboard.press('a');
    await page.keyboard.up('Control');
    await page.keyboard.type(run.e);
  }
}

// Runs the animation until the lesson has followed at least `step` ticks,
// stops it and returns the step shown.
async function runTo(page, step, timeout = 20000) {
  if (step === 0) return page.evaluate(() => window.quelvar.lessonStep);
  await menuCommand(page, 'Start1');
  await page.waitForFunction((n) => window.quelvar.lessonStep >= n, { timeout, polling: 10 }, step);
  await menuCommand(page, 'Stop11');
  return page.evaluate(() => window.quelvar.lessonStep);
}

function fileName(run, step, extension) {
  return `quelvar-v1_${run.v1}-v2_${run.v2}-m1_${run.m1}-m2_${run.m2}-e_${run.e}-step_${step}.${extension}`;
}

// The panel's Now table against the last line of the run's CSV.
async function assertLiveValuesAre(page, csv) {
  const lines = csv.toString().trim().split('\n');
  const header = lines[0].split(',');
  const last = Object.fromEntries(lines.at(-1).split(',').map((value, i) => [header[i], Number(value)]));
  const shown = await page.$$eval('#lesson-now [data-value]', (cells) => Object.fromEntries(cells.map((c) => [c.dataset.value, Number(c.textContent)])));
  const near = (a, b, what) => assert.ok(Math.abs(a - b) <= 0.005 + 1e-9, `${what}: panel ${a}, CSV ${b}`);
  near(shown.v1, last.v1 / 40, 'v1');
  near(shown.v2, last.v2 / 40, 'v2');
  near(shown.p, last.p, 'p');
  near(shown.ke, last.ke, 'ke');
  near(shown.p1 + shown.p2, last.p, 'p1 + p2');
}

async function assertSavesMatch(page, run, step) {
  const traced = traceFiles(run, step);
  const csv = await save(page, '#save-csv');
  assert.equal(csv.name, fileName(run, step, 'csv'));
  assert.equal(csv.status, `Saved the numbers as ${csv.name}`);
  assert.ok(csv.bytes.equals(traced.csv), `CSV of step ${step} differs from quelvar-trace's`);
  await assertLiveValuesAre(page, traced.csv);

  const svg = await save(page, '#save-svg');
  assert.equal(svg.name, fileName(run, step, 'svg'));
  assert.ok(svg.bytes.equals(traced.svg), `SVG of step ${step} differs from quelvar-trace's`);

  const png = await save(page, '#save-png');
  assert.equal(png.name, fileName(run, step, 'png'));
  const picture = readPngData(png.bytes);
  assert.deepEqual([picture.width, picture.height], [620, 200]);
  assert.ok(Buffer.from(picture.rgba).equals(Buffer.from(traced.png.rgba)), `PNG of step ${step} differs from quelvar-trace's frame`);

  const gif = await save(page, '#save-gif');
  assert.equal(gif.name, fileName(run, Math.min(step, GIF_FRAME_LIMIT - 1), 'gif'));
  assert.ok(gif.bytes.equals(traced.gif), `GIF of step ${step} differs from quelvar-trace's`);
}

describe('lesson panel', () => {
  let browser;
  let opened;
  before(async () => {
    assert.ok(tracePath && fs.existsSync(tracePath), `QUELVAR_TRACE names no file: ${tracePath}`);
    browser = await launchBrowser({ width: 1280, height: 800 });
  });
  after(async () => {
    await browser.close();
    for (const dir of workDirs) fs.rmSync(dir, { recursive: true, force: true });
  });
  beforeEach(async () => {
    opened = await openQuelvar(browser);
    await catchSaves(opened.page);
  });
  afterEach(async () => {
    if (!opened.page.isClosed()) await opened.page.close();
    assert.deepEqual(opened.problems, []);
    assert.deepEqual(opened.requests, []);
  });

  // Before Start, past the first impact, past a wall; other settings with
  // an inelastic impact and a heavy ball.
  const runs = [
    { run: DESIGN, stops: [0, 40, 130] },
    { run: { v1: 6, v2: -6, m1: 1, m2: 5, e: '0.5' }, stops: [75] },
    { run: { v1: -2, v2: 5, m1: 3, m2: 2, e: '0' }, stops: [0, 110] },
  ];
  for (const { run, stops } of runs) {
    test(`files of v1 ${run.v1}, v2 ${run.v2}, m1 ${run.m1}, m2 ${run.m2}, e ${run.e} at steps ${stops}`, async () => {
      const { page } = opened;
      await setControls(page, run);
      for (const wanted of stops) {
        const step = await runTo(page, wanted);
        await assertSavesMatch(page, run, step);
      }
    });
  }

  test('the impact table gains a row on the frame of each impact, and Restart empties it', async () => {
    const { page } = opened;
    const step = await runTo(page, 130);
    const impacts = execFileSync(tracePath, ['--steps', String(step), '--impacts']).toString().trim().split('\n').slice(1);
    assert.ok(impacts.length >= 2, 'the run has impacts');
    const rows = await page.$$eval('#lesson-impacts tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
    assert.equal(rows.length, impacts.length);
    rows.forEach((row, i) => assert.equal(Number(row[0]), Number(Number(impacts[i].split(',')[1]).toFixed(2))));
    await menuCommand(page, 'Wyczysc1');
    assert.equal(await page.$$eval('#lesson-impacts tbody tr', (trs) => trs.length), 0);
    assert.equal(await page.evaluate(() => window.quelvar.lessonStep), 0);
  });

  test('the graph follows the run: the module\'s latest graph, named Graph, the latest totals its description', async () => {
    const { page } = opened;
    // The graph shown, element for element, is the module's graph of the
    // step shown, however many graphs came before it.
    const graphShownIsLatest = () => page.waitForFunction(() => {
      const latest = new DOMParser().parseFromString(window.quelvar.graph(), 'image/svg+xml').documentElement;
      const shown = document.querySelector('#lesson-graph > svg');
      return shown !== null && shown.isEqualNode(latest) && document.getElementById('lesson-graph').childElementCount === 1;
    }, { timeout: 3000 });
    // Past the first impact; then long enough for the time axis to gain
    // ticks; then back to step 0.
    for (const step of [60, 400]) {
      await runTo(page, step);
      await graphShownIsLatest();
    }
    const now = await page.$eval('#lesson-now [data-value="ke"]', (cell) => cell.textContent);
    // Firefox's driver has no accessibility tree: there, what makes it.
    const find = (node) => (node.name === 'Graph' ? node : (node.children || []).map(find).find(Boolean));
    const graph = browserName === 'chromium' ? find(await page.accessibility.snapshot()) : await page.$eval('#lesson-graph', (g) => ({
      role: g.getAttribute('role') === 'img' ? 'image' : g.getAttribute('role'),
      name: g.getAttribute('aria-label'),
      description: document.getElementById(g.getAttribute('aria-describedby')).textContent,
    }));
    assert.equal(graph?.role, 'image');
    assert.ok(graph.description.includes(`kinetic energy ${now}`), graph.description);
    // Restart's frame and a track bar's move show their graphs.
    await menuCommand(page, 'Wyczysc1');
    await graphShownIsLatest();
    const before = await page.evaluate(() => window.quelvar.graph());
    await page.focus('#suwakv1');
    await page.keyboard.press('ArrowLeft');
    assert.notEqual(await page.evaluate(() => window.quelvar.graph()), before, 'the move changes the graph');
    await graphShownIsLatest();
  });

  test('hidden and shown by its button; Tab goes from the window to the panel', async () => {
    const { page } = opened;
    const panelShown = () => page.$eval('#lesson-panel', (p) => !p.hidden && p.getBoundingClientRect().width > 0);
    const toggle = () => page.$eval('#lesson-panel-toggle', (b) => [b.textContent, b.getAttribute('aria-expanded')]);
    assert.equal(await panelShown(), true);
    assert.deepEqual(await toggle(), ['Hide panel', 'true']);
    await page.focus('#suwakm2');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'save-csv');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'suwakm2');

    await click(page, '#lesson-panel-toggle');
    assert.equal(await panelShown(), false);
    assert.deepEqual(await toggle(), ['Show panel', 'false']);
    // Alone, the window is centred as it always was.
    const alone = await page.$eval('#Form1', (w) => w.getBoundingClientRect().toJSON());
    assert.ok(Math.abs(alone.left * 2 + alone.width - 1280) <= 1, `window alone at ${alone.left}`);
    await page.focus('#suwakm2');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'lesson-panel-toggle');
    await click(page, '#lesson-panel-toggle');
    assert.equal(await panelShown(), true);
    // Side by side, the two are centred together.
    const [windowBox, panelBox] = await page.$$eval('#Form1, #lesson-panel', (els) => els.map((e) => e.getBoundingClientRect().toJSON()));
    // The fit lines the panel up with the window's stage, which holds the
    // window's one-pixel frame line around it.
    assert.ok(Math.abs(windowBox.top - panelBox.top) <= 1, `tops ${windowBox.top}, ${panelBox.top}`);
    assert.ok(Math.abs((1280 - panelBox.right) - windowBox.left) <= 2, `centred together: ${windowBox.left}, ${panelBox.right}`);
  });

  test('#window opens the page with the panel hidden; the fragment changing shows it', async () => {
    const page = await browser.newPage();
    try {
      await page.goto(`${pageUrl}#window`);
      await page.waitForFunction(() => window.quelvar && window.quelvar.frames >= 1);
      assert.equal(await page.$eval('#lesson-panel', (p) => p.hidden), true);
      assert.equal(await page.$eval('#lesson-panel-toggle', (b) => b.textContent), 'Show panel');
      await page.evaluate(() => { location.hash = ''; });
      await page.waitForFunction(() => !document.getElementById('lesson-panel').hidden);
      assert.equal(await page.$eval('#lesson-panel-toggle', (b) => b.textContent), 'Hide panel');
    } finally {
      await page.close();
    }
  });

  test('a save that fails says so', async () => {
    const { page } = opened;
    await catchSaves(page, { failing: true });
    const result = await save(page, '#save-csv');
    assert.equal(result.bytes, null);
    assert.equal(result.status, 'Could not save the numbers: no room for it');
  });

  test('a run longer than the animation limit saves its first 2,000 frames, and the button says so', async () => {
    const { page } = opened;
    const gifButton = () => page.$eval('#save-gif', (b) => b.textContent);
    assert.equal(await gifButton(), 'Save animation (GIF)');
    const step = await runTo(page, GIF_FRAME_LIMIT + 5, 120000);
    assert.equal(await gifButton(), 'Save animation (GIF, first 2,000 frames)');
    await assertSavesMatch(page, DESIGN, step);
  });
});

// Real downloads from file://, into a folder the test chooses: Chromium is
// told it over the DevTools protocol, Firefox by its preferences.
test('the files land in the download folder', async () => {
  const dir = workDir();
  const browser = await launchBrowser({
    width: 1280,
    height: 800,
    firefoxPrefs: {
      'browser.download.folderList': 2,
      'browser.download.dir': dir,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
    },
  });
  try {
    const { page, problems, requests } = await openQuelvar(browser);
    if (browserName === 'chromium') {
      const session = await browser.target().createCDPSession();
      await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
    }
    const step = await runTo(page, 30);
    const traced = traceFiles(DESIGN, step);
    const names = ['csv', 'svg', 'png', 'gif'].map((extension) => fileName(DESIGN, step, extension));
    for (const button of ['#save-csv', '#save-svg', '#save-png', '#save-gif']) await page.click(button);
    const landed = (name) => fs.existsSync(path.join(dir, name));
    for (let waited = 0; !names.every(landed) && waited < 10000; waited += 100) await new Promise((r) => setTimeout(r, 100));
    assert.deepEqual(fs.readdirSync(dir).sort(), [...names].sort());
    assert.ok(fs.readFileSync(path.join(dir, names[0])).equals(traced.csv));
    assert.ok(fs.readFileSync(path.join(dir, names[1])).equals(traced.svg));
    assert.ok(Buffer.from(readPng(path.join(dir, names[2])).rgba).equals(Buffer.from(traced.png.rgba)));
    assert.ok(fs.readFileSync(path.join(dir, names[3])).equals(traced.gif));
    assert.deepEqual(problems, []);
    assert.deepEqual(requests, []);
  } finally {
    await browser.close();
  }
});
