'use strict';

// Keeps the frame view's pixels whole on screens with more than one device
// pixel to a CSS pixel: each frame pixel becomes k x k device pixels, k the
// largest whole number the screen's ratio holds (at least 1), shown with no
// smoothing. The view stays in the middle of its 600 x 200 place in the
// layout; at a ratio of 1, 2 or 3 it fills it exactly.
class ViewScale {
  constructor(canvas) {
    this.canvas = canvas;
    this.left = canvas.offsetLeft;
    this.top = canvas.offsetTop;
    this.width = canvas.width;
    this.height = canvas.height;
    this.update();
  }

  update() {
    const ratio = window.devicePixelRatio || 1;
    const factor = Math.max(1, Math.floor(ratio + 1e-6));
    const width = (this.width * factor) / ratio;
    const height = (this.height * factor) / ratio;
    const style = this.canvas.style;
    style.width = `${width}px`;
    style.height = `${height}px`;
    style.left = `${this.left + (this.width - width) / 2}px`;
    style.top = `${this.top + (this.height - height) / 2}px`;
    // The ratio changes with the browser's zoom and when the window moves
    // to another screen.
    matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', () => this.update(), { once: true });
  }
}
