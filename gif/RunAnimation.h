#pragma once

#include "gif/GifEncoder.h"
#include "sim/Frame.h"

namespace quelvar {

// A run's animation as quelvar-trace and the page save it: its whole frames
// (kFrameWidth x kFrameHeight), each shown for one timer period.
static_assert(kTimerPeriodMs % 10 == 0, "a GIF's delays are whole hundredths of a second");
constexpr int kRunAnimationDelay = kTimerPeriodMs / 10;  // hundredths of a second

inline GifEncoder RunAnimationEncoder() {
  return GifEncoder(kFrameWidth, kFrameHeight, kRunAnimationDelay);
}

}  // namespace quelvar
