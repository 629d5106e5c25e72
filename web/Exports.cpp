#include "web/Exports.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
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
std::array<double, kStateFieldCount> stateCopy{};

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
  // The view's part of the frame, converted as it is copied, in one pass
  // (a row copy and a pass over the view took 0.36 ms a frame in Chromium,
  // of which 0.06 ms were 200 calls from the module to the script's copy of
  // large blocks: processor profile of 5 s of running).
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
  stateCopy = {state.dt, state.e,  state.x1, state.x2, state.v1,  state.v2,
               double(state.m1), double(state.m2), double(state.r1), double(state.r2),
               double(state.hit), double(state.scale)};
  return stateCopy.data();
}

}  // extern "C"
