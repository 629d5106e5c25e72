// The page asks for nothing outside itself, and its Content-Security-Policy
// forbids it to.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { browserName, launchBrowser, openQuelvar } from './support/browser.mjs';
import { menuCommand, sleep } from './support/quelvar.mjs';

const runSeconds = Number(process.env.QUELVAR_RUN_SECONDS || 5);

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

describe('network', () => {
  test(`no request on opening and in ${runSeconds} s of animation, no console error`, async () => {
    const { page, problems, requests } = await openQuelvar(browser);
    assert.deepEqual(requests, []);
    await menuCommand(page, 'Start1');
    await sleep(runSeconds * 1000);
    await menuCommand(page, 'Oprogramie1');
    await page.keyboard.press('Enter');
    await menuCommand(page, 'Opisprogramu1');
    await page.keyboard.press('Enter');
    assert.ok(await page.evaluate(() => window.quelvar.frames) > runSeconds * 20);
    assert.deepEqual(requests, []);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('the policy: nothing from the network, scripts and styles by their hashes', async () => {
    const { page } = await openQuelvar(browser);
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
    const directives = Object.fromEntries(policy.split(';').map((d) => d.trim().split(/\s+/)).map(([k, ...v]) => [k, v]));
    assert.deepEqual(directives['default-src'], ["'none'"]);
    assert.deepEqual(directives['connect-src'], ["'none'"]);
    assert.deepEqual(directives['img-src'], ['data:']);
    assert.deepEqual(directives['font-src'], ['data:']);
    assert.ok(directives['script-src'].every((s) => /^'sha256-[A-Za-z0-9+/]+=*'$/.test(s) || s === "'wasm-unsafe-eval'"));
    assert.ok(directives['style-src'].every((s) => /^'sha256-[A-Za-z0-9+/]+=*'$/.test(s)));
    assert.ok(!policy.includes('unsafe-inline') && !policy.includes('http'));
    await page.close();
  });

  test('the browser refuses what the policy forbids', async () => {
    const { page } = await openQuelvar(browser);
    const refused = await page.evaluate(async () => {
      const violations = [];
      document.addEventListener('securitypolicyviolation', (event) => violations.push(event.effectiveDirective));
      const outcome = {};
      try {
        await fetch('https://example.org/');
        outcome.fetch = 'fetched';
      } catch (error) {
        outcome.fetch = 'refused';
      }
      const image = new Image();
      outcome.image = await new Promise((resolve) => {
        image.onload = () => resolve('loaded');
        image.onerror = () => resolve('refused');
        image.src = 'https://example.org/picture.png';
      });
      const script = document.createElement('script');
      script.textContent = 'window.injected = true;';
      document.body.appendChild(script);
      outcome.inlineScript = window.injected === true ? 'ran' : 'refused';
      await new Promise((resolve) => setTimeout(resolve, 100));
      return { outcome, violations: [...new Set(violations)].sort() };
    });
    assert.deepEqual(refused.outcome, { fetch: 'refused', image: 'refused', inlineScript: 'refused' });
    if (browserName === 'chromium') assert.deepEqual(refused.violations, ['connect-src', 'img-src', 'script-src-elem']);
    await page.close();
  });
});
