#pragma once

#include <string>

#include "sim/Canvas.h"
#include "sim/SimState.h"

namespace quelvar {

constexpr int kFrameWidth = 620;   // pixels
constexpr int kFrameHeight = 200;  // pixels
constexpr int kTrackY = 110;       // y of both balls' centres

// Facts that the window, the page and quelvar-trace show alike, named once.
constexpr Rgb kBall1Colour = kRed;   // ball 1: its rim, arrow, velocity text and colour key
constexpr Rgb kBall2Colour = kBlue;  // ball 2, the same
// Their names, for the texts that speak of them: quelvar-trace's help and
// what the window tells assistive technology.
constexpr const char* kBall1ColourName = "red";
constexpr const char* kBall2ColourName = "blue";
// The window's view shows the left kViewWidth x kViewHeight pixels of each
// frame, its top-left corner at the frame's.
constexpr int kViewWidth = 600;
constexpr int kViewHeight = kFrameHeight;
// The animation timer's period: one step and one frame per tick while running.
constexpr int kTimerPeriodMs = 30;

// Advances the model one step (Step), then draws the new state as a whole
// frame on `canvas`: a new kFrameWidth x kFrameHeight picture, the silver
// margins, the white track, both balls with their velocity arrows and the two
// velocities in velocity units. The background is drawn before the step, the
// balls after it. `s.frame` points at `canvas` during the call and is null
// again afterwards; tip1, tip2 and dir are set as the arrows are drawn.
// `decimalSeparator` is the user's locale separator for the texts.
void ComposeFrame(SimState& s, Canvas& canvas, const std::string& decimalSeparator);

// The x of a velocity arrow's tip, in pixels: `velocity` (px/s) drawn at 10
// pixels per velocity unit (`scale` px/s), measured from the unrounded
// centre x and rounded half to even.
std::int32_t ArrowTip(double x, double velocity, std::int32_t scale);

// A velocity in velocity units (`scale` px/s each) with two decimals, as
// the frame shows it: "4.00" for 160 px/s.
std::string VelocityInUnits(double velocity, int scale, const std::string& decimalSeparator);

// The velocity text of a frame: " v1 = 4.00" for ball 1 at 160 px/s.
std::string VelocityText(int ball, double velocity, int scale,
                         const std::string& decimalSeparator);

}  // namespace quelvar
