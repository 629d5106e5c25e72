'use strict';

// A vertical scroll bar drawn as the desktop draws it, 14 pixels wide, for
// a text that scrolls under a hidden browser scroll bar: browsers draw their
// own in widths of their own, or over the text, which would wrap the text
// differently from the desktop. Arrow buttons scroll a line (20 pixels) and
// repeat while held; a click on the groove scrolls a page; the thumb can be
// dragged. The wheel and the keys scroll the text itself.
class ScrollBar {
  constructor(scroller, bar) {
    this.scroller = scroller;
    this.bar = bar;
    this.up = ScrollBar.part(bar, 'scroll-up');
    this.down = ScrollBar.part(bar, 'scroll-down');
    this.groove = ScrollBar.part(bar, 'scroll-groove');
    this.thumb = ScrollBar.part(this.groove, 'scroll-thumb');
    this.repeat = null;
    this.drag = null;
    scroller.addEventListener('scroll', () => this.show());
    this.hold(this.up, () => this.scroller.scrollBy(0, -ScrollBar.LINE));
    this.hold(this.down, () => this.scroller.scrollBy(0, ScrollBar.LINE));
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
      if (travel > 0) this.scroller.scrollTop = this.drag.top + ((event.clientY - this.drag.y) * this.range) / travel;
    });
    this.thumb.addEventListener('lostpointercapture', () => { this.drag = null; });
    // The thumb takes its length once the text is laid out on the page.
    new ResizeObserver(() => this.show()).observe(scroller);
  }

  static part(parent, name) {
    const part = document.createElement('div');
    part.className = name;
    parent.appendChild(part);
    return part;
  }

  get page() { return this.scroller.clientHeight; }
  get range() { return this.scroller.scrollHeight - this.scroller.clientHeight; }

  // The thumb as long as the page is of the whole text.
  show() {
    const groove = this.groove.clientHeight;
    const range = Math.max(0, this.range);
    const length = range === 0 ? groove : Math.max(ScrollBar.MINIMUM_THUMB, Math.round((groove * this.page) / (this.page + range)));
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

  // `action` at once, then again every 50 ms from half a second on, for as
  // long as the button is held on `element`.
  holdAction(event, element, action) {
    element.setPointerCapture(event.pointerId);
    action();
    this.repeat = setTimeout(() => { this.repeat = setInterval(action, 50); }, 500);
    const release = () => {
      clearTimeout(this.repeat);
      clearInterval(this.repeat);
      this.repeat = null;
    };
    element.addEventListener('lostpointercapture', release, { once: true });
  }
}

ScrollBar.LINE = 20;
ScrollBar.MINIMUM_THUMB = 12;
