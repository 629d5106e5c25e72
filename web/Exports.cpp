/*
 * Exposes one simulation to a web page as C functions. The page sets up the state and its
 * controls, then calls quelvar_draw_frame, which advances the model, draws it and lets the lesson
 * follow; texts, impacts, graphs and files are read from what that leaves behind. Results are
 * returned as pointers into buffers at namespace scope, so the page has to copy a result before a
 * later call reuses its buffer.
 */
#include "web/Exports.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "lesson/GraphSvg.h"
#include "lesson/ImpactTable.h"
#include "lesson/Lesson.h"
#include "lesson/StepCsv.h"
#include "lesson/WindowRun.h"
#include "render/PixelCanvas.h"
#include "sim/Frame.h"
#include "sim/SimState.h"
#include "web/RunFiles.h"

namespace quelvar {
namespace {

// The page's one simulation and what it draws with.
SimState state;
PixelCanvas frame;
std::string decimalSeparator = ".";
// The view's part of each frame, converted in place to the byte order of a
// canvas's ImageData.
std::vector<std::uint32_t> view(std::size_t{kViewWidth} * kViewHeight, 0xFFFFFFFFu);
std::string velocityText;
Lesson lesson;
// Shared by the lesson texts, the impact cells, the graph and its summary: a call to one of them
// overwrites what another returned.
std::string lessonText;
std::string file;
std::string fileError;
std::string fileName;

// The page passes these numbers to quelvar_make_file and quelvar_file_name, so they have to stay
// in step with it.
enum FileKind : std::int32_t { kStepCsv = 0, kGraphSvg = 1, kAnimationGif = 2, kFramePixels = 3 };

// The settings of the run the lesson follows. Before Start they are the
// controls' as the state has them now: the combo box sets e without a frame.
WindowSettings CurrentSettings() {
  return SettingsOfStart(lesson.Begun() ? lesson.StartState() : state);
}

std::int32_t AnimationLastStep() {
  // The last step is one below the frame limit because steps count from 0. With a limit of 100, a
  // run at step 250 would be saved up to step 99.
  return std::min(lesson.LastStep(), kMaxAnimationFrames - 1);
}

// The fields of the state that the page may read, named once: the page takes
// the names and the order from here.
struct StateField {
  const char* name;
  double (*read)(const SimState&);
};
// Lambdas without captures convert to plain function pointers, which lets the table be constexpr.
// All values are read as double, so the page can view them as one array of 64-bit floats. A new
// row extends the names and the values together.
constexpr StateField kStateFields[] = {
    {"dt", [](const SimState& s) { return double(s.dt); }},
    {"e", [](const SimState& s) { return double(s.e); }},
    {"x1", [](const SimState& s) { return double(s.x1); }},
    {"x2", [](const SimState& s) { return double(s.x2); }},
    {"v1", [](const SimState& s) { return double(s.v1); }},
    {"v2", [](const SimState& s) { return double(s.v2); }},
    {"m1", [](const SimState& s) { return double(s.m1); }},
    {"m2", [](const SimState& s) { return double(s.m2); }},
    {"r1", [](const SimState& s) { return double(s.r1); }},
    {"r2", [](const SimState& s) { return double(s.r2); }},
    {"hit", [](const SimState& s) { return double(s.hit); }},
    {"scale", [](const SimState& s) { return double(s.scale); }},
};
constexpr std::size_t kStateFieldCount = std::size(kStateFields);
std::array<double, kStateFieldCount> stateCopy{};

// Joins the names with single spaces, "dt e x1 ...", so a field name must not contain a space.
std::string StateFieldNames() {
  std::string names;
  for (const StateField& field : kStateFields) {
    if (!names.empty()) names += ' ';
    names += field.name;
  }
  return names;
}

// Encodes one code point in one to four bytes. A comma, U+002C, stays the byte 2C; U+066B takes
// the second branch and becomes D9 AB. The caller has to rule out surrogates and values above
// 0x10FFFF, which this does not check.
std::string Utf8(std::uint32_t codePoint) {
  std::string s;
  if (codePoint < 0x80) {
    s += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    s += static_cast<char>(0xC0 | (codePoint >> 6));
    s += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    s += static_cast<char>(0xE0 | (codePoint >> 12));
    s += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (codePoint >> 18));
    s += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return s;
}

// 0xFFRRGGBB as the bytes red, green, blue, 255: the word 0xFFBBGGRR on
// WebAssembly, which is little-endian.
std::uint32_t ImageDataOrder(std::uint32_t pixel) {
  // Alpha and green stay in place while red and blue change places: 0xFF112233 becomes 0xFF332211,
  // which lies in memory as 11 22 33 FF.
  return (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
}

}  // namespace
}  // namespace quelvar

using namespace quelvar;

extern "C" {

EMSCRIPTEN_KEEPALIVE void quelvar_init(std::int32_t posV1, std::int32_t posV2, std::int32_t posM1,
                                       std::int32_t posM2) {
  InitState(state, posV1, posV2, posM1, posM2);
}

// No restitution index is passed here; the desktop window calls SetRestitution after its own
// restart, and quelvar_set_restitution is the counterpart for the page.
EMSCRIPTEN_KEEPALIVE void quelvar_restart(std::int32_t posV1, std::int32_t posV2, std::int32_t posM1,
                                          std::int32_t posM2) {
  RestartState(state, posV1, posV2, posM1, posM2);
}

// The setters change the state alone. The lesson learns of a change at the next
// quelvar_draw_frame, through the states handed to Follow.
EMSCRIPTEN_KEEPALIVE void quelvar_set_velocity1(std::int32_t pos) { SetVelocity1(state, pos); }
EMSCRIPTEN_KEEPALIVE void quelvar_set_velocity2(std::int32_t pos) { SetVelocity2(state, pos); }
EMSCRIPTEN_KEEPALIVE void quelvar_set_mass1(std::int32_t pos) { SetMass1(state, pos); }
EMSCRIPTEN_KEEPALIVE void quelvar_set_mass2(std::int32_t pos) { SetMass2(state, pos); }
EMSCRIPTEN_KEEPALIVE void quelvar_set_restitution(std::int32_t index) { SetRestitution(state, index); }
EMSCRIPTEN_KEEPALIVE void quelvar_start_run() { StartRun(state); }

EMSCRIPTEN_KEEPALIVE void quelvar_set_decimal_separator(std::uint32_t codePoint) {
  // Zero, surrogates and values beyond Unicode fall back to a point, which keeps Utf8 within its
  // range.
  const bool valid = codePoint != 0 && codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
  decimalSeparator = valid ? Utf8(codePoint) : ".";
}

// Each call moves the model on as well as drawing it, so it is not a way to repaint the same
// frame.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* quelvar_draw_frame() {
  // Copied before ComposeFrame changes the state. It already holds the control changes made since
  // the last frame, so the lesson gets both sides of this one step.
  const SimState before = state;
  ComposeFrame(state, frame, decimalSeparator);
  lesson.Follow(before, state);
  // Converted as it is copied: one pass over the view, where a copy and a
  // conversion would take two.
  const int width = std::min(frame.width(), kViewWidth);
  // The smaller size in each direction keeps the loop inside both buffers; view pixels beyond the
  // frame keep their initial opaque white.
  const int height = std::min(frame.height(), kViewHeight);
  for (int y = 0; y < height; ++y) {
    // The two buffers have rows of different lengths, so each row start is computed with its own
    // buffer's width.
    const std::uint32_t* from = frame.pixels() + static_cast<std::size_t>(y) * frame.width();
    std::uint32_t* to = view.data() + static_cast<std::size_t>(y) * kViewWidth;
    for (int x = 0; x < width; ++x) to[x] = ImageDataOrder(from[x]);
  }
  return reinterpret_cast<const std::uint8_t*>(view.data());
}

EMSCRIPTEN_KEEPALIVE const char* quelvar_velocity_text(std::int32_t ball) {
  // Any number other than 1 means ball 2, as in quelvar_ball_colour.
  const double v = ball == 1 ? state.v1 : state.v2;
  velocityText = VelocityInUnits(v, state.scale, decimalSeparator);
  return velocityText.c_str();
}

EMSCRIPTEN_KEEPALIVE const double* quelvar_state() {
  for (std::size_t i = 0; i < kStateFieldCount; ++i) stateCopy[i] = kStateFields[i].read(state);
  return stateCopy.data();
}

// Built once and kept, so this pointer stays valid, unlike those to the reused texts.
EMSCRIPTEN_KEEPALIVE const char* quelvar_state_fields() {
  static const std::string names = StateFieldNames();
  return names.c_str();
}

EMSCRIPTEN_KEEPALIVE std::int32_t quelvar_view_width() { return kViewWidth; }
EMSCRIPTEN_KEEPALIVE std::int32_t quelvar_view_height() { return kViewHeight; }
EMSCRIPTEN_KEEPALIVE std::int32_t quelvar_timer_period_ms() { return kTimerPeriodMs; }

EMSCRIPTEN_KEEPALIVE std::int32_t quelvar_lesson_step() { return lesson.LastStep(); }
EMSCRIPTEN_KEEPALIVE std::int32_t quelvar_lesson_changed_by_controls() {
  return lesson.ChangedByControls() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* quelvar_lesson_texts() {
  const StepTexts t = lesson.Texts(lesson.LastStep(), decimalSeparator);
  // The page splits this at the tabs by position: velocities, momenta and kinetic energies of
  // balls 1 and 2, then the two totals.
  lessonText = t.v1 + '\t' + t.v2 + '\t' + t.p1 + '\t' + t.p2 + '\t' + t.ke1 + '\t' + t.ke2 + '\t' +
               t.p + '\t' + t.ke;
  return lessonText.c_str();
}

EMSCRIPTEN_KEEPALIVE std::int32_t quelvar_impact_count() {
  return static_cast<std::int32_t>(lesson.Impacts().size());
}

EMSCRIPTEN_KEEPALIVE const char* quelvar_impact_cells(std::int32_t row) {
  lessonText.clear();
  // A row out of range gives an empty string, not a null pointer.
  if (row < 0 || row >= quelvar_impact_count()) return lessonText.c_str();
  const auto cells = ImpactCells(lesson.Impacts()[row], decimalSeparator);
  for (std::size_t i = 0; i < cells.size(); ++i) lessonText += (i ? "\t" : "") + cells[i];
  return lessonText.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* quelvar_graph_svg() {
  lessonText = lesson.CompactGraphSvg(decimalSeparator);
  return lessonText.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* quelvar_graph_summary() {
  lessonText = lesson.GraphSummary(decimalSeparator);
  return lessonText.c_str();
}

// Returns the bytes of the file, or null with the reason in quelvar_file_error. The length comes
// from quelvar_file_size, since binary data may contain zero bytes. The pointer holds until the
// next call, which clears the buffer first.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* quelvar_make_file(std::int32_t kind) {
  file.clear();
  fileError.clear();
  // The steps and the animation are made again from the run's settings,
  // which no longer make this run once a control changed it after Start.
  if ((kind == kStepCsv || kind == kAnimationGif) && lesson.ChangedByControls()) {
    fileError = "a control changed this run after Start; Restart it to save its steps";
    return nullptr;
  }
  switch (kind) {
    case kStepCsv:
      file = RunStepCsv(CurrentSettings(), lesson.LastStep());
      break;
    case kGraphSvg:
      file = lesson.GraphSvg(decimalSeparator);
      break;
    case kAnimationGif:
      file = RunAnimationGif(CurrentSettings(), AnimationLastStep(), decimalSeparator, fileError);
      break;
    // The whole frame, not just the view, as bare pixels of four bytes: 10 by 5 would take 200
    // bytes. The data carries no dimensions, so the page needs quelvar_frame_width and
    // quelvar_frame_height to read it.
    case kFramePixels: {
      file.resize(std::size_t{4} * frame.width() * frame.height());
      std::uint32_t* to = reinterpret_cast<std::uint32_t*>(file.data());
      const std::size_t count = std::size_t{1} * frame.width() * frame.height();
      for (std::size_t i = 0; i < count; ++i) to[i] = ImageDataOrder(frame.pixels()[i]);
      break;
    }
    default:
      fileError = "no such file";
  }
  if (file.empty()) {
    // A more exact message from the switch is kept; this one covers an empty result that gave no
    // reason.
    if (fileError.empty()) fileError = "nothing to save";
    return nullptr;
  }
  return reinterpret_cast<const std::uint8_t*>(file.data());
}

EMSCRIPTEN_KEEPALIVE std::int32_t quelvar_file_size() { return static_cast<std::int32_t>(file.size()); }
EMSCRIPTEN_KEEPALIVE const char* quelvar_file_error() { return fileError.c_str(); }

EMSCRIPTEN_KEEPALIVE const char* quelvar_file_name(std::int32_t kind) {
  // An animation is named after the step it is cut off at, so its name matches its contents on
  // long runs.
  fileName = RunFileName(CurrentSettings(),
                         kind == kAnimationGif ? AnimationLastStep() : lesson.LastStep());
  return fileName.c_str();
}

EMSCRIPTEN_KEEPALIVE std::int32_t quelvar_animation_frame_limit() { return kMaxAnimationFrames; }
EMSCRIPTEN_KEEPALIVE std::int32_t quelvar_frame_width() { return kFrameWidth; }
EMSCRIPTEN_KEEPALIVE std::int32_t quelvar_frame_height() { return kFrameHeight; }

EMSCRIPTEN_KEEPALIVE std::uint32_t quelvar_ball_colour(std::int32_t ball) {
  const Rgb c = ball == 1 ? kBall1Colour : kBall2Colour;
  // Packed as 0xRRGGBB, not in ImageData order: red 255 with green and blue 0 gives 0xFF0000.
  return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

}  // extern "C"
