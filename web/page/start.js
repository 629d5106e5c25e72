'use strict';

// Starts Quelvar once the page is read and the module is made; the module
// compiles while the page is being read. The page's tests read what it
// shows through window.quelvar, which offers nothing that changes it:
//   frames       frames drawn so far (each is one step of the model)
//   timerActive  whether the animation timer runs
//   state()      a copy of the simulation's fields
const loading = Simulation.load();
const pageRead = new Promise((resolve) => document.addEventListener('DOMContentLoaded', resolve, { once: true }));
pageRead.then(() => {
  // The locale's number formats load (some 15 ms the first time) while the
  // module is still compiling.
  const decimalSeparator = MainWindow.localeDecimalSeparator();
  return loading.then((simulation) => [simulation, decimalSeparator]);
}).then(([simulation, decimalSeparator]) => {
  const form = new MainWindow(simulation, decimalSeparator);
  Object.defineProperty(window, 'quelvar', {
    value: Object.freeze({
      get frames() { return form.framesDrawn; },
      get timerActive() { return form.timer1.isActive; },
      state: () => simulation.state(),
    }),
  });
}).catch((error) => {
  document.getElementById('Form1').hidden = true;
  const ended = document.getElementById('ended');
  document.getElementById('ended-text').textContent = `Quelvar could not start: ${error}`;
  ended.hidden = false;
  new Centring(ended);
});
