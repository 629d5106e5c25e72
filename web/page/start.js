// Starts Quelvar once the page is read and the module is made; the module
// compiles while the page is being read. The page's tests read what it
// shows through window.quelvar, which offers nothing that changes it:
//   frames       frames drawn so far (each is one step of the model)
//   timerActive  whether the animation timer runs
//   state()      a copy of the simulation's fields
//   lessonStep   the last step of the run the lesson panel follows
//   graph()      the lesson panel's graph of that run as it is now, SVG text
// Where the module cannot be made, the page says why instead.
import { showEnded } from './ended.js';
import { FullScreenButton, keepLongPressesOnControls } from './fit.js';
import { LessonPanel } from './lesson-panel.js';
import { MainWindow } from './main-window.js';
import { PanelToggle } from './panel-toggle.js';
import { Simulation } from './simulation.js';

const pageRead = new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve, { once: true }));
// The locale's number formats load the first time they are asked for;
// that happens while the module is still compiling.
const decimalSeparator = pageRead.then(() => MainWindow.localeDecimalSeparator());
pageRead.then(() => {
  new FullScreenButton(document.getElementById('full-screen'));
  keepLongPressesOnControls(document);
});

Promise.all([Simulation.load(), decimalSeparator]).then(([simulation, separator]) => {
  const byId = (id) => document.getElementById(id);
  const panel = new LessonPanel(byId('lesson-panel'), simulation);
  const toggle = byId('lesson-panel-toggle');
  const form = new MainWindow(simulation, separator, {
    afterFrame: () => panel.afterFrame(),
    tabStops: () => [...panel.tabStops(), toggle, byId('full-screen')],
    tabRegions: [panel.element, byId('page-tools')],
    closed: () => {
      panel.setShown(false);
      byId('page-tools').hidden = true;
    },
  });
  // The fit (fit.js) places the panel and follows its showing and hiding.
  new PanelToggle(toggle, panel);
  Object.defineProperty(window, 'quelvar', {
    value: Object.freeze({
      get frames() { return form.framesDrawn; },
      get timerActive() { return form.timer1.isActive; },
      state: () => simulation.state(),
      get lessonStep() { return simulation.lessonStep(); },
      graph: () => simulation.graphSvg(),
    }),
  });
}).catch((error) => pageRead.then(() => {
  document.getElementById('Form1').hidden = true;
  document.getElementById('lesson-panel').hidden = true;
  document.getElementById('page-tools').hidden = true;
  // A plain Error is the page's own reason; the browser's name their kind.
  const reason = error instanceof Error && error.name === 'Error' ? error.message : String(error);
  showEnded(`Quelvar could not start: ${reason}`);
}));
