import { repeatWhileHeld } from './hold-to-repeat.js';
import { addPart } from './parts.js';

const LINE = 20;           // pixels an arrow button scrolls
const MINIMUM_THUMB = 12;  // pixels

// A vertical scroll bar drawn as the desktop draws it, 14 pixels wide, for
// a text that scrolls under a hidden browser scroll bar: browsers draw their
// own in widths of their own, or over the text, which would wrap the text
// differently from the desktop. Arrow buttons scroll a line (20 pixels) and
// repeat while held; a click on the groove scrolls a page; the thumb can be
// dragged. The wheel and the keys scroll the text itself.
export class ScrollBar {
  constructor(scroller, bar) {
    this.scroller = scroller;
    this.bar = bar;
    this.up = addPart(bar, 'scroll-up');
    this.down = addPart(bar, 'scroll-down');
    this.groove = addPart(bar, 'scroll-groove');
    this.thumb = addPart(this.groove, 'scroll-thumb');
    this.drag = null;
    scroller.addEventListener('scroll', () => this.show());
    this.hold(this.up, () => this.scroller.scrollBy(0, -LINE));
    this.hold(this.down, () => this.scroller.scrollBy(0, LINE));
    this.groove.addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || event.target !== this.groove) return;
      event.preventDefault();
      const below = event.offsetY > this.thumb.offsetTop;
      this.holdAction(event, this.groove, () => this.scroller.scrollBy(0, below ? this.page : -this.page));
    });
    this.thumb.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      this.thumb.setPointerCapture(event.pointerId);
      this.drag = { y: event.clientY, top: this.scroller.scrollTop };
    });
    this.thumb.addEventListener('pointermove', (event) => {
      if (!this.drag) return;
      const travel = this.groove.clientHeight - this.thumb.offsetHeight;
      // clientY is in the page's pixels, the groove's travel in the window's.
      const scale = this.groove.getBoundingClientRect().height / this.groove.clientHeight;
      if (travel > 0) this.scroller.scrollTop = this.drag.top + ((event.clientY - this.drag.y) * this.range) / (travel * scale);
    });
    this.thumb.addEventListener('lostpointercapture', () => { this.drag = null; });
    // The thumb takes its length once the text is laid out on the page.
    new ResizeObserver(() => this.show()).observe(scroller);
  }

  get page() { return this.scroller.clientHeight; }
  get range() { return this.scroller.scrollHeight - this.scroller.clientHeight; }

  // The thumb as long as the page is of the whole text.
  show() {
    const groove = this.groove.clientHeight;
    const range = Math.max(0, this.range);
    const length = range === 0 ? groove : Math.max(MINIMUM_THUMB, Math.round((groove * this.page) / (this.page + range)));
    this.thumb.style.height = `${length}px`;
    this.thumb.style.top = `${range === 0 ? 0 : Math.round(((groove - length) * this.scroller.scrollTop) / range)}px`;
  }

  hold(button, action) {
    button.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      this.holdAction(event, button, action);
    });
  }

  // `action` for as long as the button is held on `element`.
  holdAction(event, element, action) {
    element.setPointerCapture(event.pointerId);
    element.addEventListener('lostpointercapture', repeatWhileHeld(action), { once: true });
  }
}
