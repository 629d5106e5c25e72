'use strict';

// Starts Quelvar once the module is made. The page's tests read what it
// shows through window.quelvar, which offers nothing that changes it:
//   frames       frames drawn so far (each is one step of the model)
//   timerActive  whether the animation timer runs
//   state()      a copy of the simulation's fields
Simulation.load().then((simulation) => {
  const form = new MainWindow(simulation);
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
