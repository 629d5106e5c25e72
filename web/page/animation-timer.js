// A repeating timer that keeps to its period on average, as the desktop's
// precise timer does: each tick is due one period after the last one was
// due, and one that comes too late to keep up is not made up for later, so
// that a tick never runs twice in a row (a hidden tab slows the ticks down).
export class AnimationTimer {
  constructor(intervalMs, onTick) {
    this.intervalMs = intervalMs;
    this.onTick = onTick;
    this.handle = null;
    this.due = 0;
  }

  get isActive() { return this.handle !== null; }

  start() {
    this.stop();
    this.due = performance.now() + this.intervalMs;
    this.schedule();
  }

  stop() {
    if (this.handle !== null) clearTimeout(this.handle);
    this.handle = null;
  }

  schedule() {
    this.handle = setTimeout(() => this.tick(), Math.max(0, this.due - performance.now()));
  }

  tick() {
    this.due += this.intervalMs;
    const now = performance.now();
    if (this.due <= now) this.due = now + this.intervalMs;
    this.schedule();
    this.onTick();
  }
}
