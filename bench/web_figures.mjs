// Figures of the browser page, each beside what it is measured against in the
// same run, in headless Chromium:
//   - the size of quelvar.html, raw and gzipped (goal: at most 300 KB raw);
//   - from opening the file to the first frame shown, median of LOADS (21)
//     loads, beside a blank page that draws one canvas the size of the view
//     (goal: at most 1.5 times the blank page's);
//   - processor time while animating, STRETCHES (3) of SECONDS (10) s, beside
//     a page that only copies a picture the size of the view to its canvas
//     every timer period, both running at the same time in browsers of their
//     own (goal: at most 1.25 times);
//   - the timer's period over SECONDS (10) s with Quelvar running alone:
//     its mean within 0.5 % of the period the timer is set to, the 99th
//     percentile at most 4 ms late;
//   - requests to anything outside the page after a minute of running (0);
//   - with the lesson panel: processor time animating with it shown beside
//     the same page with it hidden (#window), both at once (goal: at most
//     1.25 times); the timer's period with it shown, also with the processor
//     slowed 6 times (goal: mean 30 ms, 99th percentile at most 34 ms); its
//     work per frame after 100,000 steps of history, the median tick with it
//     shown less the median with it hidden (goal: at most 2 ms); and the time
//     to make a minute of animation, 2,000 frames, as a GIF (goal: at most 2 s).
// With FIGURES=at-2, instead, on a 1920 x 1080 browser window where the
// window is shown at scale 2:
//   - processor time while animating, the lesson panel hidden, beside the
//     copying page's, its canvas
//     twice the view's size each way (goal: at most 1.25 times);
//   - the timer's 99th percentile period, also with the processor slowed
//     6 times (goal: at most 34 ms).
// In every mode, last, the timer's floor: the 99th percentile period of a
// page that keeps the same timer and only puts a picture at each tick, at
// full speed and with the processor slowed 6 times.
//
// With FIGURES=panel, only the lesson panel's figures.
//
//   [FIGURES=at-2|panel] node bench/web_figures.mjs [PAGE]     (default: build/web/quelvar.html)
//
// Needs the page tests' Node packages (tests/web/node-modules.sh).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
process.env.QUELVAR_PAGE ??= path.resolve(process.argv[2] || path.join(root, 'build/web/quelvar.html'));
process.env.QUELVAR_BROWSER = 'chromium';
const { launchBrowser, openQuelvar, pageUrl, pagePath } = await import('../tests/web/support/browser.mjs');

const loads = Number(process.env.LOADS || 21);
const stretches = Number(process.env.STRETCHES || 3);
const seconds = Number(process.env.SECONDS || 10);
const mode = process.env.FIGURES || 'all';
if (!['all', 'at-2', 'panel'].includes(mode)) throw new Error(`FIGURES is none of all, at-2 and panel: ${mode}`);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A whole-number constant of the core's frame header, where the view's size
// and the timer's period are named for every front end.
function frameConstant(name) {
  const header = fs.readFileSync(path.join(root, 'sim/Frame.h'), 'utf8');
  const match = header.match(new RegExp(`constexpr int ${name} = (\\w+);`));
  if (!match) throw new Error(`sim/Frame.h names no ${name}`);
  return /^\d+$/.test(match[1]) ? Number(match[1]) : frameConstant(match[1]);
}
const viewWidth = frameConstant('kViewWidth');
const viewHeight = frameConstant('kViewHeight');
const periodMs = frameConstant('kTimerPeriodMs');
const report = (name, value, floor, unit, goal) =>
  console.log(`${name.padEnd(34)} ${value.toFixed(2).padStart(10)} ${unit.padEnd(3)} beside ${floor.toFixed(2).padStart(10)} ${unit.padEnd(3)}` +
    `  ratio ${(value / floor).toFixed(3)}  (goal ${goal})`);

// The comparison pages, written next to each other in a directory of their
// own and opened from file:// as the page is.
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quelvar-figures-'));
const blankFile = path.join(dir, 'blank.html');
fs.writeFileSync(blankFile, `<!DOCTYPE html><html><head><meta charset="utf-8"><title>blank</title></head><body>
<canvas id="c" width="${viewWidth}" height="${viewHeight}"></canvas><script>
const picture = new ImageData(${viewWidth}, ${viewHeight});
picture.data.fill(255);
document.getElementById('c').getContext('2d').putImageData(picture, 0, 0);
</script></body></html>`);
// The copying page: a picture `times` the view's size each way, put on a
// canvas of its size every timer period.
function writeCopyPage(file, times) {
  const [w, h] = [viewWidth * times, viewHeight * times];
  fs.writeFileSync(file, `<!DOCTYPE html><html><head><meta charset="utf-8"><title>copy</title></head><body>
<canvas id="c" width="${w}" height="${h}" style="width: ${w}px; height: ${h}px"></canvas><script>
const context = document.getElementById('c').getContext('2d');
const picture = new ImageData(${w}, ${h});
picture.data.fill(255);
setInterval(() => context.putImageData(picture, 0, 0), ${periodMs});
</script></body></html>`);
}
// The timer's floor: a page that keeps the page's own timer
// (web/page/animation-timer.js) and puts a picture of the view's size at
// each tick, nothing more.
const timerSource = fs.readFileSync(path.join(root, 'web/page/animation-timer.js'), 'utf8').replace(/^export /m, '');
const timerFloorFile = path.join(dir, 'timer-floor.html');
fs.writeFileSync(timerFloorFile, `<!DOCTYPE html><html><head><meta charset="utf-8"><title>timer</title></head><body>
<canvas id="c" width="${viewWidth}" height="${viewHeight}"></canvas><script>
${timerSource}
const context = document.getElementById('c').getContext('2d');
const picture = new ImageData(${viewWidth}, ${viewHeight});
picture.data.fill(255);
new AnimationTimer(${periodMs}, () => context.putImageData(picture, 0, 0)).start();
</script></body></html>`);
const copyFile = path.join(dir, 'copy.html');
writeCopyPage(copyFile, 1);
const copyAt2File = path.join(dir, 'copy-at-2.html');
writeCopyPage(copyAt2File, 2);

// Records, before any of the page's own scripts runs, when each picture is
// put on a canvas, and when the first one is shown: the start of the first
// animation frame after it, which paints it.
function recordPictures() {
  window.figures = { puts: [], firstShown: null };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function putImageData(...args) {
    put.apply(this, args);
    window.figures.puts.push(performance.now());
    if (window.figures.puts.length === 1) requestAnimationFrame(() => { window.figures.firstShown = performance.now(); });
  };
}

async function timeToFirstFrame(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(recordPictures);
  await page.goto(url);
  await page.waitForFunction(() => window.figures && window.figures.firstShown !== null);
  const ms = await page.evaluate(() => window.figures.firstShown);
  await page.close();
  return ms;
}

// Processor time of a browser and all its processes, in seconds.
function processTree(pid) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch { /* the process has gone */ }
  }
  const all = [];
  const walk = (p) => { all.push(p); (children.get(p) || []).forEach(walk); };
  walk(pid);
  return all;
}

// Time on a processor in seconds, summed over the threads of all of a
// browser's processes (clock ticks of /proc/PID/stat are 10 ms, too coarse
// for a few per cent).
function cpuSeconds(pid) {
  let nanoseconds = 0;
  for (const p of processTree(pid)) {
    try {
      for (const task of fs.readdirSync(`/proc/${p}/task`)) {
        nanoseconds += Number(fs.readFileSync(`/proc/${p}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      }
    } catch { /* the process has gone */ }
  }
  return nanoseconds / 1e9;
}

// Processor time of two browsers running side by side, percent of one core,
// over `stretches` stretches of `seconds` s each: [first's, second's].
async function cpuSideBySide(firstPid, secondPid) {
  const first = [];
  const second = [];
  for (let i = 0; i < stretches; ++i) {
    const f0 = cpuSeconds(firstPid);
    const s0 = cpuSeconds(secondPid);
    await sleep(seconds * 1000);
    first.push((cpuSeconds(firstPid) - f0) / seconds * 100);
    second.push((cpuSeconds(secondPid) - s0) / seconds * 100);
  }
  return [first, second];
}

// ---- At scale 2 on 1920 x 1080 ----
if (mode === 'at-2') {
  const screen = { width: 1920, height: 1080, deviceScaleFactor: 1 };
  const quelvarBrowser = await launchBrowser();
  const copyBrowser = await launchBrowser();
  // The window alone (#window): the lesson panel's cost is measured below.
  const opened = await openQuelvar(quelvarBrowser, screen, null, '#window');
  const scale = await opened.page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--fit-scale'));
  const copyPage = await copyBrowser.newPage();
  await copyPage.setViewport(screen);
  await copyPage.goto(pathToFileURL(copyAt2File).href);
  await opened.page.evaluate(recordPictures);
  const start = await opened.page.$eval('#Start1', (e) => { const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
  await opened.page.mouse.click(...start);
  await sleep(2000);
  const [quelvarCpu, copyCpu] = await cpuSideBySide(quelvarBrowser.process().pid, copyBrowser.process().pid);
  console.log(`the window at scale ${scale} on 1920 x 1080`);
  report(`processor time animating (median/${stretches})`, median(quelvarCpu), median(copyCpu), '%', 'at most 1.25');
  console.log(`${''.padEnd(34)} stretches: Quelvar ${quelvarCpu.map((v) => v.toFixed(2)).join(' ')} %, ` +
    `copying page ${copyCpu.map((v) => v.toFixed(2)).join(' ')} %`);
  await copyBrowser.close();
  const cdp = await opened.page.createCDPSession();
  for (const slowdown of [1, 6]) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    const { p99, count } = await timerPeriods(opened.page, seconds * 1000);
    console.log(`${`timer period, processor / ${slowdown}`.padEnd(34)} 99th percentile ${p99.toFixed(2)} ms, ` +
      `${count} ticks  (goal: at most ${periodMs + 4} ms)`);
  }
  await quelvarBrowser.close();
}

// ---- Size ----
if (mode === 'all') {
const bytes = fs.readFileSync(pagePath);
const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
console.log(`quelvar.html: ${pagePath}`);
console.log(`${'size'.padEnd(34)} ${(bytes.length / 1024).toFixed(1).padStart(10)} KB raw, ${(gzipped / 1024).toFixed(1)} KB gzipped  (goal: at most 300 KB raw)`);
}

// ---- Opening to the first frame, the two pages taking turns ----
if (mode === 'all') {
  const browser = await launchBrowser();
  const blankUrl = pathToFileURL(blankFile).href;
  await timeToFirstFrame(browser, blankUrl);  // the browser's own first start
  await timeToFirstFrame(browser, pageUrl);
  const quelvar = [];
  const blank = [];
  for (let i = 0; i < loads; ++i) {
    const order = i % 2 ? [[blank, blankUrl], [quelvar, pageUrl]] : [[quelvar, pageUrl], [blank, blankUrl]];
    for (const [list, url] of order) list.push(await timeToFirstFrame(browser, url));
  }
  await browser.close();
  report(`opening to first frame (median/${loads})`, median(quelvar), median(blank), 'ms', 'at most 1.5');
}

// ---- Animating: both pages at once, each in a browser of its own ----
if (mode === 'all') {
  const quelvarBrowser = await launchBrowser();
  const copyBrowser = await launchBrowser();
  const opened = await openQuelvar(quelvarBrowser);
  const copyPage = await copyBrowser.newPage();
  await copyPage.goto(pathToFileURL(copyFile).href);
  await opened.page.evaluate(recordPictures);
  const start = await opened.page.$eval('#Start1', (e) => { const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
  await opened.page.mouse.click(...start);
  const begun = Date.now();
  await sleep(2000);
  const quelvarPid = quelvarBrowser.process().pid;
  const copyPid = copyBrowser.process().pid;
  const [quelvarCpu, copyCpu] = await cpuSideBySide(quelvarPid, copyPid);
  report(`processor time animating (median/${stretches})`, median(quelvarCpu), median(copyCpu), '%', 'at most 1.25');
  console.log(`${''.padEnd(34)} stretches: Quelvar ${quelvarCpu.map((v) => v.toFixed(2)).join(' ')} %, ` +
    `copying page ${copyCpu.map((v) => v.toFixed(2)).join(' ')} %`);

  await copyBrowser.close();
  const ticksFrom = await opened.page.evaluate(() => window.figures.puts.length);
  await sleep(seconds * 1000);
  const puts = await opened.page.evaluate((from) => window.figures.puts.slice(from), ticksFrom);

  const periods = puts.slice(1).map((t, i) => t - puts[i]);
  const mean = periods.reduce((a, b) => a + b, 0) / periods.length;
  const p99 = [...periods].sort((a, b) => a - b)[Math.ceil(periods.length * 0.99) - 1];
  console.log(`${'timer period'.padEnd(34)} mean ${mean.toFixed(3)} ms (${((mean / periodMs - 1) * 100).toFixed(2)} % from ${periodMs}), ` +
    `99th percentile ${p99.toFixed(2)} ms, ${periods.length} ticks  (goal: ${periodMs} ms +- 0.5 %, at most ${periodMs + 4} ms)`);

  const rest = 60000 - (Date.now() - begun);
  if (rest > 0) await sleep(rest);
  console.log(`${'requests after a minute running'.padEnd(34)} ${opened.requests.length}  (goal 0)` +
    `${opened.problems.length ? `; console errors: ${opened.problems.join('; ')}` : ''}`);
  await quelvarBrowser.close();
}

// ---- The lesson panel ----

// The timer period's mean and 99th percentile over `ms` of animation.
async function timerPeriods(page, ms) {
  const from = await page.evaluate(() => window.figures.puts.length);
  await sleep(ms);
  const puts = await page.evaluate((at) => window.figures.puts.slice(at), from);
  const periods = puts.slice(1).map((t, i) => t - puts[i]);
  const mean = periods.reduce((a, b) => a + b, 0) / periods.length;
  const p99 = [...periods].sort((a, b) => a - b)[Math.ceil(periods.length * 0.99) - 1];
  return { mean, p99, count: periods.length };
}

async function startAnimation(page) {
  await page.evaluate(recordPictures);
  const start = await page.$eval('#Start1', (e) => { const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
  await page.mouse.click(...start);
}

if (mode === 'all' || mode === 'panel') {
  const shownBrowser = await launchBrowser({ width: 1280, height: 800 });
  const hiddenBrowser = await launchBrowser({ width: 1280, height: 800 });
  const shown = await openQuelvar(shownBrowser);
  const hiddenPage = await hiddenBrowser.newPage();
  await hiddenPage.goto(`${pageUrl}#window`);
  await hiddenPage.waitForFunction(() => window.quelvar && window.quelvar.frames >= 1);
  await startAnimation(shown.page);
  await startAnimation(hiddenPage);
  await sleep(2000);
  const [shownCpu, hiddenCpu] = await cpuSideBySide(shownBrowser.process().pid, hiddenBrowser.process().pid);
  report(`panel shown, processor (median/${stretches})`, median(shownCpu), median(hiddenCpu), '%', 'at most 1.25');
  await hiddenBrowser.close();

  const session = await shown.page.createCDPSession();
  for (const rate of [1, 6]) {
    await session.send('Emulation.setCPUThrottlingRate', { rate });
    for (const panel of ['shown', 'hidden']) {
      const { mean, p99, count } = await timerPeriods(shown.page, seconds * 1000);
      console.log(`${`timer period, panel ${panel}, CPU / ${rate}`.padEnd(34)} mean ${mean.toFixed(3)} ms, 99th percentile ` +
        `${p99.toFixed(2)} ms, ${count} ticks  (goal: ${periodMs} ms, at most ${periodMs + 4} ms)`);
      await shown.page.click('#lesson-panel-toggle');
    }
  }
  await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await shownBrowser.close();
}

// The panel after a long run: the module is driven straight through its
// exports for 100,000 steps (the same frames as 50 minutes of ticks), and
// every timer tick is timed.
if (mode === 'all' || mode === 'panel') {
  const history = 100_000;
  // The module's export, under the short name the optimized build gives it.
  const drawFrameExport = fs.readFileSync(pagePath, 'latin1').match(/Module\["_quelvar_draw_frame"\]=Module\["asm"\]\["(\w+)"\]/)[1];
  const browser = await launchBrowser({ width: 1280, height: 800 });
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = async (...args) => {
      const made = await instantiate.apply(WebAssembly, args);
      window.figuresExports = (made.instance || made).exports;
      return made;
    };
    window.figuresTicks = [];
    const setTimer = window.setTimeout;
    window.setTimeout = (callback, ms, ...rest) => setTimer((...a) => {
      const t0 = performance.now();
      callback(...a);
      window.figuresTicks.push(performance.now() - t0);
    }, ms, ...rest);
    // Saves are timed, not downloaded.
    HTMLAnchorElement.prototype.click = () => {};
  });
  await page.goto(pageUrl);
  await page.waitForFunction(() => window.quelvar && window.quelvar.frames >= 1);
  await startAnimation(page);
  await sleep(500);
  const stop = await page.$eval('#Stop11', (e) => { const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
  await page.mouse.click(...stop);
  await page.evaluate((n, name) => { for (let i = 0; i < n; ++i) window.figuresExports[name](); }, history, drawFrameExport);
  async function medianTick() {
    await page.evaluate(() => { window.figuresTicks = []; });
    await sleep(seconds * 1000);
    const ticks = await page.evaluate(() => window.figuresTicks);
    return { median: median(ticks), max: Math.max(...ticks), steps: await page.evaluate(() => window.quelvar.lessonStep) };
  }
  await startAnimation(page);
  const withPanel = await medianTick();
  await page.click('#lesson-panel-toggle');
  const withoutPanel = await medianTick();
  console.log(`${'panel work a frame, 100k steps'.padEnd(34)} ${(withPanel.median - withoutPanel.median).toFixed(3)} ms median ` +
    `(tick ${withPanel.median.toFixed(3)} ms shown, ${withoutPanel.median.toFixed(3)} ms hidden; slowest tick shown ` +
    `${withPanel.max.toFixed(2)} ms, with the graph; ${withPanel.steps} steps)  (goal: at most 2 ms)`);

  await page.click('#lesson-panel-toggle');
  const gifMs = await page.evaluate(async () => {
    document.getElementById('lesson-status').textContent = '';
    const t0 = performance.now();
    document.getElementById('save-gif').click();
    while (document.getElementById('lesson-status').textContent === '') await new Promise((r) => setTimeout(r, 1));
    return [performance.now() - t0, document.getElementById('lesson-status').textContent];
  });
  console.log(`${'GIF of 2,000 frames'.padEnd(34)} ${gifMs[0].toFixed(0)} ms: ${gifMs[1]}  (goal: at most 2000 ms)`);
  await browser.close();
}

// ---- The timer's floor, beside the timer figures above ----
{
  const browser = await launchBrowser({ width: 1280, height: 800 });
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(recordPictures);
  await page.goto(pathToFileURL(timerFloorFile).href);
  await sleep(2000);
  const cdp = await page.createCDPSession();
  for (const rate of [1, 6]) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    const { p99, count } = await timerPeriods(page, seconds * 1000);
    console.log(`${`timer floor, CPU / ${rate}`.padEnd(34)} 99th percentile ${p99.toFixed(2)} ms, ${count} ticks  ` +
      '(a page with only the timer and a picture put at each tick)');
  }
  await browser.close();
}

fs.rmSync(dir, { recursive: true, force: true });
