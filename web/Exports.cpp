#include "web/Exports.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "render/PixelCanvas.h"
#include "sim/Frame.h"
#include "sim/SimState.h"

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

// The fields of the state that the page may read, named once: the page takes
// the names and the order from here.
struct StateField {
  const char* name;
  double (*read)(const SimState&);
};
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

std::string StateFieldNames() {
  std::string names;
  for (const StateField& field : kStateFields) {
    if (!names.empty()) names += ' ';
    names += field.name;
  }
  return names;
}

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

EMSCRIPTEN_KEEPALIVE void quelvar_restart(std::int32_t posV1, std::int32_t posV2, std::int32_t posM1,
                                          std::int32_t posM2) {
  RestartState(state, posV1, posV2, posM1, posM2);
}

EMSCRIPTEN_KEEPALIVE void quelvar_set_velocity1(std::int32_t pos) { SetVelocity1(state, pos); }
EMSCRIPTEN_KEEPALIVE void quelvar_set_velocity2(std::int32_t pos) { SetVelocity2(state, pos); }
EMSCRIPTEN_KEEPALIVE void quelvar_set_mass1(std::int32_t pos) { SetMass1(state, pos); }
EMSCRIPTEN_KEEPALIVE void quelvar_set_mass2(std::int32_t pos) { SetMass2(state, pos); }
EMSCRIPTEN_KEEPALIVE void quelvar_set_restitution(std::int32_t index) { SetRestitution(state, index); }
EMSCRIPTEN_KEEPALIVE void quelvar_start_run() { StartRun(state); }

EMSCRIPTEN_KEEPALIVE void quelvar_set_decimal_separator(std::uint32_t codePoint) {
  const bool valid = codePoint != 0 && codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
  decimalSeparator = valid ? Utf8(codePoint) : ".";
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* quelvar_draw_frame() {
  ComposeFrame(state, frame, decimalSeparator);
  // Converted as it is copied: one pass over the view, where a copy and a
  // conversion would take two.
  const int width = std::min(frame.width(), kViewWidth);
  const int height = std::min(frame.height(), kViewHeight);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from = frame.pixels() + static_cast<std::size_t>(y) * frame.width();
    std::uint32_t* to = view.data() + static_cast<std::size_t>(y) * kViewWidth;
    for (int x = 0; x < width; ++x) to[x] = ImageDataOrder(from[x]);
  }
  return reinterpret_cast<const std::uint8_t*>(view.data());
}

EMSCRIPTEN_KEEPALIVE const char* quelvar_velocity_text(std::int32_t ball) {
  const double v = ball == 1 ? state.v1 : state.v2;
  velocityText = VelocityInUnits(v, state.scale, decimalSeparator);
  return velocityText.c_str();
}

EMSCRIPTEN_KEEPALIVE const double* quelvar_state() {
  for (std::size_t i = 0; i < kStateFieldCount; ++i) stateCopy[i] = kStateFields[i].read(state);
  return stateCopy.data();
}

EMSCRIPTEN_KEEPALIVE const char* quelvar_state_fields() {
  static const std::string names = StateFieldNames();
  return names.c_str();
}

EMSCRIPTEN_KEEPALIVE std::int32_t quelvar_view_width() { return kViewWidth; }
EMSCRIPTEN_KEEPALIVE std::int32_t quelvar_view_height() { return kViewHeight; }
EMSCRIPTEN_KEEPALIVE std::int32_t quelvar_timer_period_ms() { return kTimerPeriodMs; }

EMSCRIPTEN_KEEPALIVE std::uint32_t quelvar_ball_colour(std::int32_t ball) {
  const Rgb c = ball == 1 ? kBall1Colour : kBall2Colour;
  return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

}  // extern "C"
