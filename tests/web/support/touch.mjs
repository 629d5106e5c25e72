// A finger on the page, through the DevTools protocol's touch input (the
// tab needs touch emulation: a screen with `touch` in support/screens.mjs).
import { sleep } from './quelvar.mjs';

const RADIUS = 11;  // a fingertip's contact, CSS pixels

export class Finger {
  constructor(cdp) { this.cdp = cdp; }

  static async on(page) { return new Finger(await page.createCDPSession()); }

  touch(type, points) {
    return this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(({ x, y }) => ({ x, y, radiusX: RADIUS, radiusY: RADIUS, force: 1, id: 1 })),
    });
  }

  // Down at `from`, along in `steps` even moves, up at `to`.
  async drag(from, to, steps = 20) {
    await this.touch('touchStart', [from]);
    for (let i = 1; i <= steps; ++i) {
      await this.touch('touchMove', [{ x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps }]);
      await sleep(8);
    }
    await this.touch('touchEnd', []);
    // A tap within about half a second of a drag's end is no tap to
    // Chromium's gesture detector; a finger takes that long to come back.
    await sleep(600);
  }

  async tap(point) {
    await this.touch('touchStart', [point]);
    await sleep(30);
    await this.touch('touchEnd', []);
  }

  async longPress(point, ms = 1200) {
    await this.touch('touchStart', [point]);
    await sleep(ms);
    await this.touch('touchEnd', []);
  }

  async doubleTap(point) {
    await this.tap(point);
    await sleep(80);
    await this.tap(point);
  }
}
