#pragma once

// The files the page saves of its run, made as quelvar-trace makes them: the
// run is fixed by its settings and its ticks since Start, so each file is
// made on request by running the same steps again (lesson/WindowRun.h).

#include <cstdint>
#include <string>

#include "lesson/WindowRun.h"

namespace quelvar {

// A saved animation holds at most this many frames, steps 0..1999: about a
// minute of the window's animation.
constexpr std::int32_t kMaxAnimationFrames = 2000;

// The steps' CSV of a run of `steps` ticks: what `quelvar-trace --steps
// steps` prints for the same settings, header and rows 0..steps.
std::string RunStepCsv(const WindowSettings& settings, std::int32_t steps);

// The animated GIF of steps 0..lastStep of a run, their texts drawn with
// `decimalSeparator`: what `quelvar-trace --gif` writes for the same run and
// steps. Empty, with `error` set, if the encoder refused a frame.
std::string RunAnimationGif(const WindowSettings& settings, std::int32_t lastStep,
                            const std::string& decimalSeparator, std::string& error);

// The name a saved file of a run gets, before its extension: the settings
// as quelvar-trace's options give them, and the last step it holds,
// "quelvar-v1_6-v2_-6-m1_1-m2_5-e_0.5-step_120".
std::string RunFileName(const WindowSettings& settings, std::int32_t lastStep);

}  // namespace quelvar
