// The frame view: a canvas that always fills its place in the window (as
// large as the picture, in the window's pixels), at every fit scale, browser
// zoom and display scale.
//
// Where the device pixels per picture pixel are a whole number N, the
// backing store is the picture itself and the browser enlarges it with
// nearest-neighbour sampling (image-rendering: pixelated) as it composes the
// page: each picture pixel is exactly an N x N block of the screen, and the
// page's own work per frame stays that of one picture, at any N. (Copying
// each picture N times larger on the page's thread made the ticks at
// scale 2 late with the processor slowed 6 times.)
//
// Between whole numbers (125 % display scale, a phone's 1.9) the backing
// store has k x k pixels for each of the picture's, k the device pixels a
// picture pixel covers rounded up, each picture pixel copied into a k x k
// block, and the browser reduces it to the place smoothly. Nearest-neighbour
// instead would draw some one-pixel lines one device pixel wide and others
// two, so the balls' outlines and the track's lines would wobble in width;
// the smooth reduction keeps every line the same width, a little soft at its
// edges, which reads better on a classroom's projector and a phone alike.
import { currentScale } from './fit.js';

export class FrameView {
  // `width` x `height`: the pictures' size in pixels.
  constructor(canvas, width, height) {
    this.canvas = canvas;
    this.width = width;
    this.height = height;
    this.picture = document.createElement('canvas');
    this.picture.width = width;
    this.picture.height = height;
    this.pictureContext = this.picture.getContext('2d', { alpha: false });
    this.last = null;
    this.factor = 0;
    this.place = this.place.bind(this);
    document.addEventListener('fit', this.place);
    window.addEventListener('resize', this.place);
    this.place();
  }

  // How many times the backing store is the picture each way: 1 where
  // device pixels per picture pixel are a whole number (the browser
  // enlarges it), else that number rounded up.
  static factorFor(devicePixelRatio, scale) {
    const devicePixels = devicePixelRatio * scale;
    if (FrameView.isWhole(devicePixels)) return 1;
    return Math.max(1, Math.ceil(devicePixels));
  }

  static isWhole(devicePixels) {
    return Math.abs(devicePixels - Math.round(devicePixels)) < 1e-6;
  }

  // Shows a picture of `width` x `height` (ImageData).
  show(picture) {
    this.last = picture;
    if (this.factor === 1) {
      this.context.putImageData(picture, 0, 0);
      return;
    }
    this.pictureContext.putImageData(picture, 0, 0);
    this.context.drawImage(this.picture, 0, 0, this.canvas.width, this.canvas.height);
  }

  place() {
    const ratio = window.devicePixelRatio || 1;
    const scale = currentScale();
    const factor = FrameView.factorFor(ratio, scale);
    this.canvas.classList.toggle('whole-pixels', FrameView.isWhole(ratio * scale));
    if (factor !== this.factor) {
      this.factor = factor;
      // A new size clears the canvas and its context's settings.
      this.canvas.width = this.width * factor;
      this.canvas.height = this.height * factor;
      this.context = this.canvas.getContext('2d', { alpha: false });
      this.context.imageSmoothingEnabled = false;
      if (this.last) this.show(this.last);
    }
    // The ratio changes with the browser's zoom and when the window moves
    // to another screen. (The query is kept: one nobody holds is collected,
    // and its listener with it.)
    this.query = matchMedia(`(resolution: ${ratio}dppx)`);
    this.query.addEventListener('change', this.place, { once: true });
  }
}
