import { repeatWhileHeld } from './hold-to-repeat.js';
import { addPart } from './parts.js';

const THUMB_LENGTH = 15;
const PAGE_STEP = 2;
// A finger takes the thumb up to this many pixels either side of it, so that
// it has 24 pixels to land on.
const FINGER_REACH = Math.ceil((24 - THUMB_LENGTH) / 2);

// A horizontal track bar as the desktop draws and works it: a 15-pixel thumb
// on a groove, ticks below at every position, single step 1, page step 2.
// Right, Up and Page Up increase; Left, Down and Page Down decrease; Home and
// End go to the ends. A click on the groove pages towards the click and
// repeats while the button is held; the thumb can be dragged; the wheel moves
// it. Each user action calls onAction(position), also one that leaves the
// position where it was; a position set by the program calls nothing.
export class TrackBar {
  // `width`: the element's width in pixels (read by the caller for all the
  // track bars at once, before any is built: each build changes the page,
  // and a read after it would lay the page out again).
  constructor(element, width, onAction) {
    this.element = element;
    this.onAction = onAction;
    this.minimum = Number(element.dataset.minimum);
    this.maximum = Number(element.dataset.maximum);
    this.position = Number(element.dataset.value);
    this.enabled = true;
    this.drag = null;         // {offset} while the thumb is dragged
    this.stopRepeating = null;  // ends the paging of a held click on the groove
    this.wheelSteps = 0;      // wheel movement not yet a whole step
    this.span = width - THUMB_LENGTH;

    this.groove = addPart(element, 'groove');
    this.fill = addPart(element, 'fill');
    this.thumb = addPart(element, 'thumb');
    for (let value = this.minimum; value <= this.maximum; ++value) {
      const tick = addPart(element, 'tick');
      tick.style.left = `${this.pixelOf(value) + Math.floor(THUMB_LENGTH / 2)}px`;
      if (value === this.minimum || value === this.maximum) tick.classList.add('end');
    }
    element.setAttribute('aria-valuemin', this.minimum);
    element.setAttribute('aria-valuemax', this.maximum);
    this.show();

    element.addEventListener('keydown', (event) => this.keyDown(event));
    element.addEventListener('pointerdown', (event) => this.pointerDown(event));
    element.addEventListener('pointermove', (event) => this.pointerMove(event));
    element.addEventListener('pointerup', () => this.release());
    element.addEventListener('pointercancel', () => this.release());
    element.addEventListener('lostpointercapture', () => this.release());
    element.addEventListener('wheel', (event) => this.wheel(event), { passive: false });
  }

  get value() { return this.position; }

  setEnabled(enabled) {
    this.enabled = enabled;
    this.release();
    this.element.setAttribute('aria-disabled', String(!enabled));
    this.element.tabIndex = enabled ? 0 : -1;
    if (!enabled && document.activeElement === this.element) this.element.blur();
  }

  // Where the thumb's left edge is for `value`, pixels from the left, as the
  // desktop rounds it.
  pixelOf(value) {
    const range = this.maximum - this.minimum;
    const p = value - this.minimum;
    if (range > this.span) return Math.floor((2 * p * this.span + range) / (2 * range));
    const div = Math.floor(this.span / range);
    const mod = this.span % range;
    return p * div + Math.floor((2 * p * mod + range) / (2 * range));
  }

  // The value whose thumb is nearest to `pixel` (the thumb's left edge).
  valueAt(pixel) {
    if (pixel <= 0) return this.minimum;
    if (pixel >= this.span) return this.maximum;
    const range = this.maximum - this.minimum;
    return this.minimum + Math.floor((2 * pixel * range + this.span) / (2 * this.span));
  }

  show() {
    const left = this.pixelOf(this.position);
    this.thumb.style.left = `${left}px`;
    this.fill.style.width = `${left + 1}px`;
    this.element.setAttribute('aria-valuenow', this.position);
    this.element.dataset.value = this.position;
  }

  // One user action: the new position, bounded, then the handler.
  act(position) {
    this.position = Math.min(this.maximum, Math.max(this.minimum, position));
    this.show();
    this.onAction(this.position);
  }

  keyDown(event) {
    if (!this.enabled || event.altKey || event.ctrlKey || event.metaKey) return;
    const moves = {
      ArrowRight: 1, ArrowUp: 1, ArrowLeft: -1, ArrowDown: -1,
      PageUp: PAGE_STEP, PageDown: -PAGE_STEP,
    };
    if (event.key in moves) this.act(this.position + moves[event.key]);
    else if (event.key === 'Home') this.act(this.minimum);
    else if (event.key === 'End') this.act(this.maximum);
    else return;
    event.preventDefault();
  }

  pointerDown(event) {
    if (!this.enabled || event.button !== 0) return;
    event.preventDefault();
    this.element.focus();
    this.element.setPointerCapture(event.pointerId);
    const x = this.localX(event);
    const thumbLeft = this.pixelOf(this.position);
    const reach = event.pointerType === 'mouse' ? 0 : FINGER_REACH;
    if (x >= thumbLeft - reach && x < thumbLeft + THUMB_LENGTH + reach) {
      this.drag = { offset: x - thumbLeft };
      return;
    }
    // A click beside the thumb pages towards it for as long as the button
    // is held.
    const target = this.valueAt(x - Math.floor(THUMB_LENGTH / 2));
    const step = target > this.position ? PAGE_STEP : target < this.position ? -PAGE_STEP : 0;
    if (step === 0) return;
    this.stopRepeating = repeatWhileHeld(() => this.act(this.position + step));
  }

  pointerMove(event) {
    if (!this.drag) return;
    const position = this.valueAt(this.localX(event) - this.drag.offset);
    if (position !== this.position) this.act(position);
  }

  release() {
    this.drag = null;
    if (this.stopRepeating !== null) {
      this.stopRepeating();
      this.stopRepeating = null;
    }
  }

  // One notch of the wheel moves three steps, but never more than a page.
  wheel(event) {
    if (!this.enabled) return;
    event.preventDefault();
    const notches = event.deltaMode === WheelEvent.DOM_DELTA_PIXEL ? -event.deltaY / 100
      : event.deltaMode === WheelEvent.DOM_DELTA_LINE ? -event.deltaY / 3 : -event.deltaY;
    if (notches === 0) return;
    if (this.wheelSteps !== 0 && Math.sign(notches) !== Math.sign(this.wheelSteps)) this.wheelSteps = 0;
    this.wheelSteps += 3 * notches;
    const steps = Math.max(-PAGE_STEP, Math.min(PAGE_STEP, Math.trunc(this.wheelSteps)));
    this.wheelSteps -= Math.trunc(this.wheelSteps);
    if (steps !== 0) this.act(this.position + steps);
  }

  // The pointer's x in the track bar's own pixels, however the window is
  // scaled on the page.
  localX(event) {
    const box = this.element.getBoundingClientRect();
    return ((event.clientX - box.left) * this.element.offsetWidth) / box.width;
  }
}
