// When the browser cannot make the WebAssembly module, the page says that
// Quelvar could not start, and why, instead of staying blank.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { launchBrowser, pagePath, pageUrl } from './support/browser.mjs';

const sha256 = (text) => crypto.createHash('sha256').update(text, 'utf8').digest('base64');

let folder;
before(() => { folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quelvar-start-up-')); });
after(() => { fs.rmSync(folder, { recursive: true, force: true }); });

// A copy of quelvar.html with `change` made to its script or its policy, and
// the script's hash in the policy made anew, so that the browser runs it.
function changedPage(name, change) {
  const page = fs.readFileSync(pagePath, 'utf8');
  const script = /<script>([\s\S]*?)<\/script>/.exec(page)[1];
  const changed = change(page);
  const changedScript = /<script>([\s\S]*?)<\/script>/.exec(changed)[1];
  const hash = `'sha256-${sha256(script)}'`;
  assert.ok(changed.includes(hash), 'the policy names the script by its hash');
  const file = path.join(folder, name);
  fs.writeFileSync(file, changed.replace(hash, `'sha256-${sha256(changedScript)}'`));
  return pathToFileURL(file).href;
}

// The module's first bytes, "\0asm" and version 1, as the page embeds them.
const kModuleStart = 'AGFzbQEAAAA';

// What the page shows once it has given up, or null if it shows the window.
async function startUpFailure(browser, url) {
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => !document.getElementById('ended').hidden || window.quelvar !== undefined,
    { timeout: 10000 });
  const shown = await page.evaluate(() => ({
    ended: !document.getElementById('ended').hidden,
    text: document.getElementById('ended-text').textContent,
    windowHidden: document.getElementById('Form1').hidden,
    started: window.quelvar !== undefined,
  }));
  await page.close();
  return shown;
}

function assertCouldNotStart(shown) {
  assert.equal(shown.ended, true);
  assert.equal(shown.started, false);
  assert.equal(shown.windowHidden, true);
  assert.match(shown.text, /^Quelvar could not start: \S/);
}

describe('start-up failure', () => {
  let browser;
  before(async () => { browser = await launchBrowser(); });
  after(async () => { await browser.close(); });

  test('the page as built starts', async () => {
    assert.equal((await startUpFailure(browser, pageUrl)).started, true);
  });

  test('a module the browser cannot compile', async () => {
    const url = changedPage('broken-module.html', (page) => {
      assert.equal(page.split(kModuleStart).length, 2, 'the module is embedded once');
      return page.replace(kModuleStart, 'AGFzbQIAAAA');  // version 2, which no browser knows
    });
    const shown = await startUpFailure(browser, url);
    assertCouldNotStart(shown);
    assert.match(shown.text, /CompileError/);
  });

  test('a policy that forbids compiling WebAssembly', async () => {
    const url = changedPage('no-wasm-eval.html', (page) => {
      assert.ok(page.includes(" 'wasm-unsafe-eval'"));
      return page.replace(" 'wasm-unsafe-eval'", '');
    });
    assertCouldNotStart(await startUpFailure(browser, url));
  });
});

// V8 without its compilers, as locked-down browsing modes run it, has no
// WebAssembly at all.
describe('start-up in a browser without WebAssembly', () => {
  let browser;
  before(async () => { browser = await launchBrowser({ chromiumArgs: ['--js-flags=--jitless'] }); });
  after(async () => { await browser.close(); });

  test('the page says that it needs WebAssembly', async () => {
    const shown = await startUpFailure(browser, pageUrl);
    assertCouldNotStart(shown);
    assert.equal(shown.text, 'Quelvar could not start: this browser runs no WebAssembly, or has it switched off');
  });
});
