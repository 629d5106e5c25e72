// The main window: the parameter controls, the menu commands, the animation
// timer and the frame view, working as the desktop window does. It owns the
// page's one simulation.
//
// States, as the commands move between them:
//   Set-up   timer off, dt 0      controls enabled
//   Running  timer on,  dt > 0    controls disabled
//   Paused   timer off, dt > 0    controls disabled
//   Frozen   timer on,  dt 0      controls enabled
import { AnimationTimer } from './animation-timer.js';
import { showEnded } from './ended.js';
import { Fit } from './fit.js';
import { FrameView } from './frame-view.js';
import { AboutWindow, ContentsWindow } from './info-dialogs.js';
import { MenuBar } from './menu-bar.js';
import { RestitutionBox } from './restitution-box.js';
import { TrackBar } from './track-bar.js';

export class MainWindow {
  // `decimalSeparator`: the user's locale's (localeDecimalSeparator).
  // `companions`, for what the page shows beside the window:
  //   afterFrame()     called after each frame the window draws
  //   tabStops()       controls outside the window that Tab reaches after the
  //                    window's own, in order
  //   tabRegions       elements whose Tab keys go round with the window's
  //   closed()         called when Exit has closed the window
  constructor(simulation, decimalSeparator, companions = {}) {
    this.simulation = simulation;
    this.companions = { afterFrame() {}, tabStops: () => [], tabRegions: [], closed() {}, ...companions };
    this.element = document.getElementById('Form1');
    this.framesDrawn = 0;
    const byId = (id) => document.getElementById(id);
    this.viewDescription = byId('wykres1-description');
    this.status = byId('StaticText1');
    // The status line's texts, all three in the page's HTML.
    this.statusTexts = {
      atStart: this.status.querySelector('.shown').textContent,
      afterRestart: this.status.dataset.afterRestart,
      running: this.status.dataset.running,
    };
    this.labels = { v1: byId('Label2'), v2: byId('Label4'), m1: byId('Label6'), m2: byId('Label8') };

    const bars = ['suwakv1', 'suwakv2', 'suwakm1', 'suwakm2'].map(byId);
    const widths = bars.map((bar) => bar.clientWidth);
    this.suwakv1 = new TrackBar(bars[0], widths[0], () => this.suwakv1Change());
    this.suwakv2 = new TrackBar(bars[1], widths[1], () => this.suwakv2Change());
    this.suwakm1 = new TrackBar(bars[2], widths[2], () => this.suwakm1Change());
    this.suwakm2 = new TrackBar(bars[3], widths[3], () => this.suwakm2Change());
    this.cbox1 = new RestitutionBox(byId('cbox1'), () => this.cbox1Change());
    this.tabStops = [this.cbox1.edit, ...[this.suwakv1, this.suwakv2, this.suwakm1, this.suwakm2].map((t) => t.element)];
    this.timer1 = new AnimationTimer(simulation.timerPeriodMs, () => this.Timer1Timer());
    this.menu = new MenuBar(byId('MainMenu1'), {
      Start1: () => this.Start1Click(),
      Stop11: () => this.Stop11Click(),
      Wyczysc1: () => this.Wyczysc1Click(),
      Koniec1: () => this.Koniec1Click(),
      Opisprogramu1: () => this.Opisprogramu1Click(),
      Oprogramie1: () => this.Oprogramie1Click(),
    });
    for (const region of [this.element, ...this.companions.tabRegions]) {
      region.addEventListener('keydown', (event) => this.keepTabInWindow(event));
    }
    this.element.addEventListener('keydown', (event) => MainWindow.keepKeysInWindow(event));
    MainWindow.drawDisc(byId('Shape1'), simulation.ballColours[0]);
    MainWindow.drawDisc(byId('Shape2'), simulation.ballColours[1]);
    this.simulation.setDecimalSeparator(decimalSeparator);
    this.fit = new Fit(byId('stage'));
    this.view = new FrameView(byId('wykres1'), simulation.viewWidth, simulation.viewHeight);
    this.FormCreate();
  }

  FormCreate() {
    this.showText(this.status, this.statusTexts.atStart);
    this.showPosition(this.labels.v1, this.suwakv1.value);
    this.showPosition(this.labels.v2, this.suwakv2.value);
    this.showPosition(this.labels.m1, this.suwakm1.value);
    this.showPosition(this.labels.m2, this.suwakm2.value);
    this.simulation.init(this.suwakv1.value, this.suwakv2.value, this.suwakm1.value, this.suwakm2.value);
    this.cbox1.edit.focus();
    const end = this.cbox1.text.length;
    this.cbox1.edit.setSelectionRange(end, end);
    this.rysunek();
  }

  // The frame of the current state: one step of the model, drawn and shown.
  rysunek() {
    this.view.show(this.simulation.drawFrame());
    ++this.framesDrawn;
    this.describeFrame();
    this.companions.afterFrame();
  }

  // Tells assistive technology the velocities the frame shows.
  describeFrame() {
    const description = `Red ball 1 moves at ${this.simulation.velocityText(1)} and blue ball 2 at ` +
      `${this.simulation.velocityText(2)} velocity units; positive is to the right`;
    if (this.viewDescription.textContent !== description) this.viewDescription.textContent = description;
  }

  suwakv1Change() {
    this.simulation.setVelocity1(this.suwakv1.value);
    this.showPosition(this.labels.v1, this.suwakv1.value);
    this.rysunek();
  }

  suwakv2Change() {
    this.simulation.setVelocity2(this.suwakv2.value);
    this.showPosition(this.labels.v2, this.suwakv2.value);
    this.rysunek();
  }

  suwakm1Change() {
    this.simulation.setMass1(this.suwakm1.value);
    this.showPosition(this.labels.m1, this.suwakm1.value);
    this.rysunek();
  }

  suwakm2Change() {
    this.simulation.setMass2(this.suwakm2.value);
    this.showPosition(this.labels.m2, this.suwakm2.value);
    this.rysunek();
  }

  cbox1Change() { this.simulation.setRestitution(this.cbox1.selectedItem()); }

  Timer1Timer() { this.rysunek(); }

  Start1Click() {
    if (!this.timer1.isActive) this.timer1.start();
    this.simulation.startRun();
    this.setParameterControlsEnabled(false);
    this.showText(this.status, this.statusTexts.running);
  }

  Stop11Click() { this.timer1.stop(); }

  Wyczysc1Click() {
    this.setParameterControlsEnabled(true);
    this.showText(this.status, this.statusTexts.afterRestart);
    // The combo box keeps its item over a restart, and so does e: the value
    // the box shows, or the last one it showed if its text names no item.
    this.simulation.restart(this.suwakv1.value, this.suwakv2.value, this.suwakm1.value, this.suwakm2.value);
    this.simulation.setRestitution(this.cbox1.selectedItem());
    this.rysunek();
  }

  // A page may not close a window it did not open itself; where it may not,
  // the page says that Quelvar has ended and offers to start it again.
  // Nothing of the main window is left running.
  Koniec1Click() {
    this.timer1.stop();
    this.element.remove();
    window.close();
    this.companions.closed();
    showEnded();
  }

  Opisprogramu1Click() { new ContentsWindow(this.element).exec(); }

  Oprogramie1Click() { new AboutWindow(this.element).exec(); }

  setParameterControlsEnabled(enabled) {
    for (const trackBar of [this.suwakv1, this.suwakv2, this.suwakm1, this.suwakm2]) trackBar.setEnabled(enabled);
    this.cbox1.setEnabled(enabled);
  }

  showPosition(label, position) { this.showText(label, String(position)); }

  // A label that shows a value is named after what the value is. The status
  // line's texts after Restart and while running are Polish (the label's
  // data-lang), its first one English.
  showText(label, text) {
    if (label === this.status) {
      const polish = text !== this.statusTexts.atStart;
      if (polish) label.lang = label.dataset.lang; else label.removeAttribute('lang');
    }
    label.querySelector('.shown').textContent = text;
    const topic = label.dataset.topic;
    if (topic) label.querySelector('.spoken').textContent = `${topic}: ${text}`;
  }

  // Tab and Shift+Tab go round the enabled controls in the desktop's order,
  // then on to the companions' controls.
  keepTabInWindow(event) {
    if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
    const stops = [...this.tabStops, ...this.companions.tabStops()].filter((stop) => !stop.disabled && stop.tabIndex >= 0 && stop.getClientRects().length > 0);
    if (stops.length === 0) return;
    const at = stops.indexOf(document.activeElement);
    const next = at < 0 ? 0 : (at + (event.shiftKey ? stops.length - 1 : 1)) % stops.length;
    event.preventDefault();
    stops[next].focus();
    if (stops[next] === this.cbox1.edit) this.cbox1.edit.select();
  }

  // The keys that move a control never scroll the page, which is larger
  // than the browser window where the lesson panel is below the window; in
  // the edit field they move the caret.
  static keepKeysInWindow(event) {
    const scrollKeys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'PageUp', 'PageDown', 'Home', 'End', ' '];
    if (scrollKeys.includes(event.key) && event.target.tagName !== 'INPUT') event.preventDefault();
  }

  // A key to a ball's colour (CSS): a disc 10 pixels across in the middle of
  // the 17 x 10 picture, drawn without smoothing, as the desktop draws it.
  static drawDisc(canvas, colour) {
    const context = canvas.getContext('2d');
    context.fillStyle = colour;
    const rows = [[2, 6], [1, 8], [1, 8], [0, 10], [0, 10], [0, 10], [0, 10], [1, 8], [1, 8], [2, 6]];
    const left = Math.floor((canvas.width - 10) / 2);
    rows.forEach(([x, width], y) => context.fillRect(left + x, y, width, 1));
  }

  // The separator the user's locale writes between units and decimals.
  static localeDecimalSeparator() {
    const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal');
    const separator = part ? part.value : '.';
    return [...separator].length === 1 ? separator : '.';
  }
}
