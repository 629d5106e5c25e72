#pragma once

// What the browser page calls in the WebAssembly module: the operations of
// the page's one simulation state, one frame into the page's picture, and the
// texts that describe it. The page's script is the only caller; everything
// runs on the page's one thread.

#include <cstdint>

extern "C" {

// The state operations of sim/SimState.h, with track bar positions in their
// ranges (velocities -6..6, masses 1..5) and a restitution combo box item
// index (0..4, or -1 for a text that names no item).
void quelvar_init(std::int32_t posV1, std::int32_t posV2, std::int32_t posM1, std::int32_t posM2);
void quelvar_restart(std::int32_t posV1, std::int32_t posV2, std::int32_t posM1, std::int32_t posM2);
void quelvar_set_velocity1(std::int32_t pos);
void quelvar_set_velocity2(std::int32_t pos);
void quelvar_set_mass1(std::int32_t pos);
void quelvar_set_mass2(std::int32_t pos);
void quelvar_set_restitution(std::int32_t index);
void quelvar_start_run();

// The separator the frame texts put between units and decimals: one Unicode
// code point, as the browser's locale has it. "." until it is set.
void quelvar_set_decimal_separator(std::uint32_t codePoint);

// Composes the next frame (one step of the model, see ComposeFrame) and copies
// the view's part of it into the page's picture. Returns the picture:
// kViewWidth x kViewHeight pixels (sim/Frame.h), row after row, 4 bytes each in the order
// red, green, blue, alpha (255), as a canvas ImageData holds them. The memory
// stays the module's and is rewritten by the next call.
const std::uint8_t* quelvar_draw_frame();

// The velocity of ball 1 or 2 in velocity units with two decimals, as the
// frame shows it ("-3.00"); NUL-terminated UTF-8 that stays valid until the
// next call.
const char* quelvar_velocity_text(std::int32_t ball);

// A copy of the state for the page's read-only view of it, valid until the
// next call: one double for each field quelvar_state_fields() names, in its
// order.
const double* quelvar_state();
// The names of the state's fields that quelvar_state() copies ("dt e x1
// ..."), separated by single blanks; NUL-terminated ASCII owned by the module.
const char* quelvar_state_fields();

// What the page shows as the window does, named once in the core
// (sim/Frame.h): the view's size in pixels, the animation timer's period in
// milliseconds, and ball 1's or 2's colour (`ball` 1 or 2) as 0xRRGGBB.
std::int32_t quelvar_view_width();
std::int32_t quelvar_view_height();
std::int32_t quelvar_timer_period_ms();
std::uint32_t quelvar_ball_colour(std::int32_t ball);

// The lesson that follows the page's run (lesson/Lesson.h): every frame
// quelvar_draw_frame composes is one it follows.
//
// The last step of the run (0 before Start), and whether a control changed
// a velocity, a mass or e after Start, when the run is no longer the one its
// settings and ticks make again.
std::int32_t quelvar_lesson_step();
std::int32_t quelvar_lesson_changed_by_controls();
// The last step's values as the panel shows them, with the page's decimal
// separator: v1, v2, p1, p2, ke1, ke2, p, ke (lesson/Lesson.h StepTexts),
// separated by tabs. NUL-terminated UTF-8, valid until the next call of a
// lesson text function.
const char* quelvar_lesson_texts();
// The run's ball-ball impacts so far, and the cells of impact `row`
// (0..count - 1) in the order of lesson/ImpactTable.h's kImpactCsvHeader,
// separated by tabs; valid as above.
std::int32_t quelvar_impact_count();
const char* quelvar_impact_cells(std::int32_t row);
// The run's graph in the panel's compact layout (lesson/GraphSvg.h
// kCompactGraph) and its one-sentence summary; valid as above. The file the
// page saves is the full graph (quelvar_make_file).
const char* quelvar_graph_svg();
const char* quelvar_graph_summary();

// The files the page saves. quelvar_make_file makes one of the current run
// and returns its bytes, quelvar_file_size() of them, owned by the module
// until the next call; null when it cannot be made, quelvar_file_error()
// then saying why in one line. `kind`: 0 the steps' CSV, 1 the graph's SVG,
// 2 the animation's GIF (its first quelvar_animation_frame_limit() frames),
// 3 the frame now shown as RGBA pixels (kFrameWidth x kFrameHeight, the byte
// order of quelvar_draw_frame), which the page encodes as PNG.
const std::uint8_t* quelvar_make_file(std::int32_t kind);
std::int32_t quelvar_file_size();
const char* quelvar_file_error();
// The name for a file of `kind`, before its extension, saying what it holds.
const char* quelvar_file_name(std::int32_t kind);
std::int32_t quelvar_animation_frame_limit();
std::int32_t quelvar_frame_width();
std::int32_t quelvar_frame_height();

}  // extern "C"
