#pragma once

#include <string>

#include "SimState.h"

namespace quelvar {

constexpr int kFrameWidth = 620;   // pixels
constexpr int kFrameHeight = 200;  // pixels
constexpr int kTrackY = 110;       // y of both balls' centres

// Composes one frame on `*s.frame`, which the caller has just created at
// kFrameWidth x kFrameHeight (Canvas::CreatePicture): the silver margins, the
// white track, one Step() of the model, both balls with their velocity arrows
// and the two velocities in velocity units. Sets tip1, tip2 and dir as it
// draws. `decimalSeparator` is the user's locale separator for the texts.
void ComposeFrame(SimState& s, const std::string& decimalSeparator);

// The velocity text of a frame: " v1 = 4.00" for ball 1 at 160 px/s.
std::string VelocityText(int ball, double velocity, int scale,
                         const std::string& decimalSeparator);

}  // namespace quelvar
