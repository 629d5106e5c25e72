// The lesson panel beside the main window: the momentum and kinetic energy
// of the frame shown, the run's impacts and graph, and the buttons that save
// the run's files. The window tells it of every frame it draws (afterFrame);
// hidden, it does nothing at all.
import { FileKind } from './simulation.js';
import { SvgView } from './svg-view.js';

// The graph is made again at most this often while the run goes on, and
// once more after this long without a frame.
const GRAPH_PERIOD_MS = 1000;
const QUIET_MS = 100;

// What each save button saves, its file's type and how it says so.
const SAVES = [
  { id: 'save-csv', kind: FileKind.stepCsv, extension: 'csv', type: 'text/csv', what: 'the numbers' },
  { id: 'save-svg', kind: FileKind.graphSvg, extension: 'svg', type: 'image/svg+xml', what: 'the graph' },
  { id: 'save-png', kind: FileKind.framePixels, extension: 'png', type: 'image/png', what: 'the frame' },
  { id: 'save-gif', kind: FileKind.animationGif, extension: 'gif', type: 'image/gif', what: 'the animation' },
];

export class LessonPanel {
  // `element`: the panel's section in the page; `simulation`: the window's.
  constructor(element, simulation) {
    this.element = element;
    this.simulation = simulation;
    const find = (selector) => element.querySelector(selector);
    this.cells = {};
    for (const cell of element.querySelectorAll('[data-value]')) this.cells[cell.dataset.value] = cell;
    this.impactRows = find('#lesson-impacts tbody');
    this.impactBox = find('.impact-box');
    this.graph = new SvgView(find('#lesson-graph'));
    this.graphDescription = find('#lesson-graph-description');
    this.status = find('#lesson-status');
    this.gifButton = find('#save-gif');
    this.gifLabels = {
      whole: this.gifButton.textContent,
      capped: this.gifButton.dataset.capped,
    };
    this.graphDue = 0;
    this.graphTimer = null;
    this.graphBehind = false;
    this.lastFrameAt = 0;
    this.graphShown = null;
    this.shownStep = -1;
    for (const save of SAVES) find(`#${save.id}`).addEventListener('click', () => this.save(save));
  }

  get shown() { return !this.element.hidden; }

  // Shows or hides the panel; shown, it catches up with the frame now shown.
  setShown(shown) {
    this.element.hidden = !shown;
    if (shown) {
      this.graphDue = 0;
      this.afterFrame();
    } else {
      clearTimeout(this.graphTimer);
      this.graphTimer = null;
    }
  }

  // The controls the panel adds to the window's Tab order, in their order.
  tabStops() {
    if (!this.shown) return [];
    return [...this.element.querySelectorAll('button')].filter((b) => !b.disabled);
  }

  // Called after every frame the window draws.
  afterFrame() {
    if (!this.shown) return;
    const step = this.simulation.lessonStep();
    const texts = this.simulation.lessonTexts();
    for (const [name, cell] of Object.entries(this.cells)) {
      if (cell.textContent !== texts[name]) cell.textContent = texts[name];
    }
    this.followImpacts(step);
    this.followGraph();
    const capped = step >= this.simulation.animationFrameLimit;
    const label = capped ? this.gifLabels.capped : this.gifLabels.whole;
    if (this.gifButton.textContent !== label) this.gifButton.textContent = label;
    this.shownStep = step;
  }

  // The impact table gains a row on the frame of each impact; Restart
  // empties it.
  followImpacts(step) {
    const count = this.simulation.impactCount();
    if (count < this.impactRows.rows.length || step < this.shownStep) this.impactRows.replaceChildren();
    const added = this.impactRows.rows.length < count;
    for (let row = this.impactRows.rows.length; row < count; ++row) this.addImpactRow(this.simulation.impactCells(row));
    if (added) this.impactBox.scrollTop = this.impactBox.scrollHeight;
  }

  addImpactRow(cells) {
    const [, t, v1In, v2In, v1Out, v2Out, , , , , keLost, e] = cells;
    const tr = this.impactRows.insertRow();
    for (const text of [t, `${v1In} → ${v1Out}`, `${v2In} → ${v2Out}`, keLost, e]) {
      tr.insertCell().textContent = text === '' ? '–' : text;
    }
  }

  // The graph is made again at most once a GRAPH_PERIOD_MS, right after a
  // frame, the furthest it can be from the animation's next tick. When the
  // frames stop (Stop, one move of a track bar) it is made once more, so that
  // it always ends on the frame shown.
  followGraph() {
    const now = performance.now();
    this.lastFrameAt = now;
    if (now >= this.graphDue) {
      this.drawGraph();
      return;
    }
    this.graphBehind = true;
    if (this.graphTimer === null) this.catchUpWhenQuiet(this.graphDue - now);
  }

  catchUpWhenQuiet(ms) {
    this.graphTimer = setTimeout(() => {
      this.graphTimer = null;
      if (!this.shown || !this.graphBehind) return;
      const quiet = performance.now() - this.lastFrameAt;
      if (quiet < QUIET_MS) {
        this.catchUpWhenQuiet(QUIET_MS - quiet);
        return;
      }
      this.drawGraph();
    }, ms);
  }

  // An unchanged graph (a frozen run, say) is not read again.
  drawGraph() {
    this.graphDue = performance.now() + GRAPH_PERIOD_MS;
    this.graphBehind = false;
    const svg = this.simulation.graphSvg();
    if (svg === this.graphShown) return;
    this.graphShown = svg;
    this.graph.show(svg);
    this.graphDescription.textContent = this.simulation.graphSummary();
  }

  // Saves a file of the run as it is now; the status line says what was
  // saved, or why nothing was.
  async save({ kind, extension, type, what }) {
    try {
      const name = `${this.simulation.fileName(kind)}.${extension}`;
      const bytes = this.simulation.makeFile(kind);
      const blob = kind === FileKind.framePixels ? await this.pngOf(bytes) : new Blob([bytes], { type });
      LessonPanel.download(blob, name);
      this.say(`Saved ${what} as ${name}`);
    } catch (error) {
      this.say(`Could not save ${what}: ${error instanceof Error ? error.message : error}`);
    }
  }

  // The frame's RGBA pixels as a PNG file, encoded by the browser.
  pngOf(bytes) {
    const { frameWidth, frameHeight } = this.simulation;
    const canvas = document.createElement('canvas');
    canvas.width = frameWidth;
    canvas.height = frameHeight;
    const pixels = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.byteLength), frameWidth, frameHeight);
    canvas.getContext('2d').putImageData(pixels, 0, 0);
    return new Promise((resolve, reject) => canvas.toBlob((blob) => {
      if (blob) resolve(blob);
      else reject(new Error('the browser could not make the picture'));
    }, 'image/png'));
  }

  say(text) { this.status.textContent = text; }

  // Hands `blob` to the browser as a download called `name`.
  static download(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The browser reads the blob after the click returns; a minute is ample.
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
  }
}
