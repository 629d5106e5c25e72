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

// The files the module makes of a run (web/Exports.h quelvar_make_file).
export const FileKind = Object.freeze({ stepCsv: 0, graphSvg: 1, animationGif: 2, framePixels: 3 });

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
    this.frameWidth = module._quelvar_frame_width();
    this.frameHeight = module._quelvar_frame_height();
    this.animationFrameLimit = module._quelvar_animation_frame_limit();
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
    // The module's memory grows with a long run's history, and its views then change.
    if (!this.picture || this.picture.data.buffer !== this.module.HEAPU8.buffer || this.picture.data.byteOffset !== pixels) {
      const bytes = new Uint8ClampedArray(this.module.HEAPU8.buffer, pixels, this.viewWidth * this.viewHeight * 4);
      this.picture = new ImageData(bytes, this.viewWidth, this.viewHeight);
    }
    return this.picture;
  }

  // Ball 1's or 2's velocity in velocity units, "4.00", as the frame shows it.
  velocityText(ball) {
    return this.module.UTF8ToString(this.module._quelvar_velocity_text(ball));
  }

  // The run the lesson follows: its last step (0 before Start), and whether
  // a control changed it after Start.
  lessonStep() { return this.module._quelvar_lesson_step(); }
  lessonChangedByControls() { return this.module._quelvar_lesson_changed_by_controls() !== 0; }

  // The last step's values as texts: { v1, v2, p1, p2, ke1, ke2, p, ke }.
  lessonTexts() {
    const [v1, v2, p1, p2, ke1, ke2, p, ke] = this.text(this.module._quelvar_lesson_texts()).split('\t');
    return { v1, v2, p1, p2, ke1, ke2, p, ke };
  }

  impactCount() { return this.module._quelvar_impact_count(); }
  // Impact `row`'s cells: step, t, v1_in, v2_in, v1_out, v2_out, p_in,
  // p_out, ke_in, ke_out, ke_lost_percent, e; empty where it has none.
  impactCells(row) { return this.text(this.module._quelvar_impact_cells(row)).split('\t'); }

  graphSvg() { return this.text(this.module._quelvar_graph_svg()); }
  graphSummary() { return this.text(this.module._quelvar_graph_summary()); }

  // A file of the current run, its bytes copied out of the module:
  // FileKind.stepCsv, graphSvg, animationGif, or framePixels (the frame
  // shown, frameWidth x frameHeight RGBA). Throws an Error saying why when
  // it cannot be made.
  makeFile(kind) {
    const at = this.module._quelvar_make_file(kind);
    if (!at) throw new Error(this.text(this.module._quelvar_file_error()));
    return this.module.HEAPU8.slice(at, at + this.module._quelvar_file_size());
  }

  // The name of a file of `kind`, without its extension.
  fileName(kind) { return this.text(this.module._quelvar_file_name(kind)); }

  text(pointer) { return this.module.UTF8ToString(pointer); }

  // A copy of the state's fields that the page's tests read, by name.
  state() {
    const values = new Float64Array(this.module.HEAPU8.buffer, this.module._quelvar_state(), this.stateFields.length);
    return Object.fromEntries(this.stateFields.map((name, i) => [name, values[i]]));
  }
}
