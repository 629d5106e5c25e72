'use strict';

// The page's one simulation: the model and the frame rasterizer in the
// WebAssembly module (web/Exports.h). Positions are the track bars' (velocity
// -6..6, mass 1..5); a restitution index is a combo box item, 0..4, or -1 for
// a text that names none.
class Simulation {
  // Makes the module from the copy embedded in the page; nothing is
  // fetched. It compiles in the background from the moment this is called,
  // while the page goes on loading.
  static load() {
    const text = atob(quelvarModuleBase64);
    const binary = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) binary[i] = text.charCodeAt(i);
    const compiling = WebAssembly.compile(binary);
    return createQuelvarModule({
      instantiateWasm(imports, receiveInstance) {
        compiling.then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => receiveInstance(instance));
        return {};
      },
    }).then((module) => new Simulation(module));
  }

  constructor(module) {
    this.module = module;
    this.picture = null;  // ImageData over the module's picture, made with the first frame
  }

  init(v1, v2, m1, m2) { this.module._quelvar_init(v1, v2, m1, m2); }
  restart(v1, v2, m1, m2) { this.module._quelvar_restart(v1, v2, m1, m2); }
  setVelocity1(position) { this.module._quelvar_set_velocity1(position); }
  setVelocity2(position) { this.module._quelvar_set_velocity2(position); }
  setMass1(position) { this.module._quelvar_set_mass1(position); }
  setMass2(position) { this.module._quelvar_set_mass2(position); }
  setRestitution(index) { this.module._quelvar_set_restitution(index); }
  startRun() { this.module._quelvar_start_run(); }

  // One code point, as Intl.NumberFormat gives the locale's separator.
  setDecimalSeparator(separator) {
    this.module._quelvar_set_decimal_separator(separator.codePointAt(0));
  }

  // Steps the model once and composes the frame; returns the 600 x 200
  // picture the view shows, valid until the next frame.
  drawFrame() {
    const pixels = this.module._quelvar_draw_frame();
    if (!this.picture || this.picture.data.byteOffset !== pixels) {
      const bytes = new Uint8ClampedArray(this.module.HEAPU8.buffer, pixels, Simulation.VIEW_WIDTH * Simulation.VIEW_HEIGHT * 4);
      this.picture = new ImageData(bytes, Simulation.VIEW_WIDTH, Simulation.VIEW_HEIGHT);
    }
    return this.picture;
  }

  // Ball 1's or 2's velocity in velocity units, "4.00", as the frame shows it.
  velocityText(ball) {
    return this.module.UTF8ToString(this.module._quelvar_velocity_text(ball));
  }

  // A copy of the state's fields that the page's tests read.
  state() {
    const fields = new Float64Array(this.module.HEAPU8.buffer, this.module._quelvar_state(), 12);
    const [dt, e, x1, x2, v1, v2, m1, m2, r1, r2, hit, scale] = fields;
    return { dt, e, x1, x2, v1, v2, m1, m2, r1, r2, hit, scale };
  }
}

Simulation.VIEW_WIDTH = 600;
Simulation.VIEW_HEIGHT = 200;
