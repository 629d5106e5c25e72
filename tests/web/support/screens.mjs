// Screens the page is tried on (Chromium's device emulation), with the
// scale the window should be shown at, and what the tests read of the fit.
import { openQuelvar } from './browser.mjs';

// width x height CSS pixels at `ratio` device pixels a CSS pixel; `touch`
// screens are phones or tablets (touch input, mobile viewport); `alone` is
// the window's expected scale with the lesson panel hidden, `withPanel` with
// it shown, and `panel` where the panel then goes.
export const SCREENS = [
  { name: '1920x1080', width: 1920, height: 1080, ratio: 1, touch: false, alone: 2, withPanel: 2, panel: 'beside' },
  { name: '1366x768', width: 1366, height: 768, ratio: 1, touch: false, alone: 1, withPanel: 1, panel: 'beside' },
  { name: '2560x1440', width: 2560, height: 1440, ratio: 1, touch: false, alone: 3, withPanel: 2, panel: 'beside' },
  { name: '3840x2160 at 2', width: 3840, height: 2160, ratio: 2, touch: false, alone: 5, withPanel: 4, panel: 'beside' },
  { name: '1366x768 at 1.25', width: 1366, height: 768, ratio: 1.25, touch: false, alone: 1, withPanel: 1, panel: 'beside' },
  { name: '1024x768 tablet at 2', width: 1024, height: 768, ratio: 2, touch: true, alone: 1, withPanel: 1, panel: 'beside' },
  { name: '768x1024 tablet at 2', width: 768, height: 1024, ratio: 2, touch: true, alone: 1, withPanel: 1, panel: 'below' },
  { name: '390x844 phone at 3', width: 390, height: 844, ratio: 3, touch: true, alone: 0.632, withPanel: 0.632, panel: 'below' },
  { name: '844x390 phone at 3', width: 844, height: 390, ratio: 3, touch: true, alone: 0.858, withPanel: 0.858, panel: 'below' },
];

// Quelvar opened on `screen`, the lesson panel shown or not (`panel`).
export function openOnScreen(browser, screen, { panel = false } = {}) {
  return openQuelvar(browser, {
    width: screen.width, height: screen.height, deviceScaleFactor: screen.ratio,
    isMobile: screen.touch, hasTouch: screen.touch,
  }, null, panel ? '' : '#window');
}

// What the fit did, as the page shows it.
export async function fitOf(page) {
  return page.evaluate(() => {
    const root = document.documentElement;
    const box = (element) => element.getBoundingClientRect().toJSON();
    const canvas = document.getElementById('wykres1');
    const panel = document.getElementById('lesson-panel');
    return {
      scale: Number(getComputedStyle(root).getPropertyValue('--fit-scale')),
      ratio: window.devicePixelRatio,
      view: { width: root.clientWidth, height: root.clientHeight },
      scrollWidth: root.scrollWidth,
      scrollHeight: root.scrollHeight,
      stage: box(document.getElementById('stage')),
      window: box(document.getElementById('Form1')),
      tools: box(document.getElementById('page-tools')),
      canvas: { width: canvas.width, height: canvas.height, box: box(canvas) },
      panel: panel && !panel.hidden ? box(panel) : null,
    };
  });
}
