// The page's one simulation: the model and the frame rasterizer in the
// WebAssembly module (web/Exports.h). Positions are the track bars' (velocity
// -6..6, mass 1..5); a restitution index is a combo box item, 0..4, or -1 for
// a text that names none.
//
// The emscripten runtime and the module are the build's (web/CMakeLists.txt);
// the bundle puts them beside these files and embeds the module's bytes.
import createQuelvarModule from './quelvar-module.js';
import moduleBytes from './quelvar-module.wasm';

// 0xRRGGBB as a CSS colour, "#ff0000".
function cssColour(rgb) {
  return `#${(rgb >>> 0).toString(16).padStart(6, '0')}`;
}

export class Simulation {
  // Makes the module from the copy embedded in the page; nothing is
  // fetched. It compiles in the background from the moment this is called,
  // while the page goes on loading. Rejects when the browser cannot compile
  // or instantiate the module (one with WebAssembly switched off, say).
  static async load() {
    if (typeof WebAssembly !== 'object') throw new Error('this browser runs no WebAssembly, or has it switched off');
    const compiling = WebAssembly.compile(moduleBytes);
    // The runtime's hook reports success only; a failure rejects this.
    let fail;
    const failed = new Promise((resolve, reject) => { fail = reject; });
    const made = createQuelvarModule({
      instantiateWasm(imports, receiveInstance) {
        compiling.then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => receiveInstance(instance))
          .catch(fail);
        return {};
      },
    });
    return new Simulation(await Promise.race([made, failed]));
  }

  constructor(module) {
    this.module = module;
    this.picture = null;  // ImageData over the module's picture, made with the first frame
    // What the page shows as the window does, from the core.
    this.viewWidth = module._quelvar_view_width();
    this.viewHeight = module._quelvar_view_height();
    this.timerPeriodMs = module._quelvar_timer_period_ms();
    this.ballColours = [cssColour(module._quelvar_ball_colour(1)), cssColour(module._quelvar_ball_colour(2))];
    this.stateFields = module.UTF8ToString(module._quelvar_state_fields()).split(' ');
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

  // Steps the model once and composes the frame; returns the picture the
  // view shows (viewWidth x viewHeight), valid until the next frame.
  drawFrame() {
    const pixels = this.module._quelvar_draw_frame();
    if (!this.picture || this.picture.data.byteOffset !== pixels) {
      const bytes = new Uint8ClampedArray(this.module.HEAPU8.buffer, pixels, this.viewWidth * this.viewHeight * 4);
      this.picture = new ImageData(bytes, this.viewWidth, this.viewHeight);
    }
    return this.picture;
  }

  // Ball 1's or 2's velocity in velocity units, "4.00", as the frame shows it.
  velocityText(ball) {
    return this.module.UTF8ToString(this.module._quelvar_velocity_text(ball));
  }

  // A copy of the state's fields that the page's tests read, by name.
  state() {
    const values = new Float64Array(this.module.HEAPU8.buffer, this.module._quelvar_state(), this.stateFields.length);
    return Object.fromEntries(this.stateFields.map((name, i) => [name, values[i]]));
  }
}
