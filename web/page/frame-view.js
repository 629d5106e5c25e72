// The frame view: a canvas that shows each frame's picture pixel for pixel,
// never smoothed. On a screen with more than one
// device pixel to a CSS pixel the canvas is sized so that each of its pixels
// covers k x k device pixels, k the largest whole number the screen's ratio
// holds (at least 1). The view stays in the middle of its place in the
// layout (as large as the picture), its corner on a device pixel; at a ratio of 1, 2 or 3 it fills
// its place exactly. Make it after the window has its place on the page.
export class FrameView {
  // `width` x `height`: the pictures' size in pixels.
  constructor(canvas, width, height) {
    this.canvas = canvas;
    canvas.width = width;
    canvas.height = height;
    this.context = canvas.getContext('2d', { alpha: false });
    this.left = canvas.offsetLeft;
    this.top = canvas.offsetTop;
    window.addEventListener('resize', () => this.place());
    this.place();
  }

  // Shows a picture of the canvas's size (ImageData).
  show(picture) {
    this.context.putImageData(picture, 0, 0);
  }

  place() {
    const ratio = window.devicePixelRatio || 1;
    const factor = Math.max(1, Math.floor(ratio + 1e-6));
    const width = (this.canvas.width * factor) / ratio;
    const height = (this.canvas.height * factor) / ratio;
    const parent = this.canvas.offsetParent.getBoundingClientRect();
    const onDevicePixel = (origin, offset) => Math.round((origin + offset) * ratio) / ratio - origin;
    const style = this.canvas.style;
    style.width = `${width}px`;
    style.height = `${height}px`;
    style.left = `${onDevicePixel(parent.left, this.left + (this.canvas.width - width) / 2)}px`;
    style.top = `${onDevicePixel(parent.top, this.top + (this.canvas.height - height) / 2)}px`;
    // The ratio changes with the browser's zoom and when the window moves
    // to another screen. (The query is kept: one nobody holds is collected,
    // and its listener with it.)
    this.query = matchMedia(`(resolution: ${ratio}dppx)`);
    this.query.addEventListener('change', () => this.place(), { once: true });
  }
}
