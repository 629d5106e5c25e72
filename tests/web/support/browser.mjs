// Opens quelvar.html from file:// in a headless browser driven by
// puppeteer-core: Debian's Chromium, or Firefox ESR through WebDriver BiDi.
//
// Environment:
//   QUELVAR_PAGE     path of quelvar.html (required)
//   QUELVAR_BROWSER  chromium (default) or firefox
//   QUELVAR_SCREEN   1x (default: 800 x 600, the window at its own size) or
//                    2x (1920 x 1080, where the window is shown at scale 2)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, afterEach, before, beforeEach } from 'node:test';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const pagePath = process.env.QUELVAR_PAGE;
if (!pagePath || !fs.existsSync(pagePath)) throw new Error(`QUELVAR_PAGE names no file: ${pagePath}`);
export const pageUrl = pathToFileURL(path.resolve(pagePath)).href;
export const browserName = process.env.QUELVAR_BROWSER || 'chromium';
const screenViewports = { '1x': null, '2x': { width: 1920, height: 1080, deviceScaleFactor: 1 } };
export const testScreen = process.env.QUELVAR_SCREEN || '1x';
if (!(testScreen in screenViewports)) throw new Error(`QUELVAR_SCREEN is neither 1x nor 2x: ${testScreen}`);

const chromiumExecutables = ['/usr/lib/chromium/chromium', '/usr/bin/chromium'];

// A browser with a profile of its own, which close() removes again. No name
// resolves and no connection leaves the machine: whatever the page asked
// for outside itself would fail, and show in the request log. `chromiumArgs`
// are more command-line options for Chromium, `firefoxPrefs` more
// preferences for Firefox.
export async function launchBrowser({ width = 800, height = 600, chromiumArgs = [], firefoxPrefs = {} } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quelvar-browser-'));
  let browser;
  if (browserName === 'firefox') {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: profile,
      defaultViewport: { width, height },
      extraPrefsFirefox: {
        'intl.locale.requested': 'en-US',
        'intl.accept_languages': 'en-US',
        'network.captive-portal-service.enabled': false,
        'browser.safebrowsing.update.enabled': false,
        'app.update.enabled': false,
        'network.proxy.type': 1,
        'network.proxy.http': '127.0.0.1',
        'network.proxy.http_port': 9,
        'network.proxy.ssl': '127.0.0.1',
        'network.proxy.ssl_port': 9,
        'network.proxy.no_proxies_on': '',
        'network.proxy.allow_hijacking_localhost': true,
        ...firefoxPrefs,
      },
    });
  } else {
    browser = await puppeteer.launch({
      executablePath: chromiumExecutables.find((file) => fs.existsSync(file)),
      headless: true,
      defaultViewport: { width, height, deviceScaleFactor: 1 },
      args: [
        '--no-sandbox', '--force-color-profile=srgb', '--lang=en-US', '--disable-dev-shm-usage',
        '--no-first-run', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', `--user-data-dir=${profile}`, '--host-resolver-rules=MAP * ~NOTFOUND',
        ...chromiumArgs,
      ],
    });
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A new tab with Quelvar in it, its first frame shown. `problems` collects
// console errors and uncaught exceptions; `requests` every request the page
// makes other than for itself and for data: URLs, which never leave it.
// `viewport` sets the tab's size and device pixels before the page opens
// (without it, QUELVAR_SCREEN's); `beforeLoad(page)`, when given, runs then too.
// `fragment` is added to the page's address ('#window': the panel hidden).
export async function openQuelvar(browser, viewport = null, beforeLoad = null, fragment = '') {
  const page = await browser.newPage();
  const size = viewport ?? screenViewports[testScreen];
  if (size) await page.setViewport(size);
  if (beforeLoad) await beforeLoad(page);
  const problems = [];
  const requests = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
  page.on('request', (request) => {
    const url = request.url();
    if (url !== pageUrl && !url.startsWith('data:')) requests.push(url);
  });
  await page.goto(pageUrl + fragment, { waitUntil: 'load' });
  await page.waitForFunction(() => window.quelvar && window.quelvar.frames >= 1);
  return { page, problems, requests };
}

// The hooks of a test file whose every test works on a fresh tab with
// Quelvar in it: one browser for the file, a new tab before each test, and
// after it the tab closed (unless the test closed it) and no console error,
// exception or outside request allowed. The object returned gives the
// browser and the current test's tab (`page`, `problems`, `requests`).
export function quelvarTabForEachTest() {
  let browser;
  let opened;
  before(async () => { browser = await launchBrowser(); });
  after(async () => { await browser.close(); });
  beforeEach(async () => { opened = await openQuelvar(browser); });
  afterEach(async () => {
    if (!opened.page.isClosed()) await opened.page.close();
    assert.deepEqual(opened.problems, []);
    assert.deepEqual(opened.requests, []);
  });
  return {
    get browser() { return browser; },
    get page() { return opened.page; },
    get problems() { return opened.problems; },
    get requests() { return opened.requests; },
  };
}
