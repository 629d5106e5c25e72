#pragma once

#include <cstdint>

#include "sim/Extended.h"

namespace quelvar {
namespace rounding_detail {

// For a hardware floating-point type: truncation toward zero and the
// difference from it are both exact, in any rounding mode. Exact halves are
// rare enough for their branch to be predicted; the others combine without
// one, as their outcome is a coin toss.
template <typename Float>
std::int32_t HalfEvenByTruncation(Float value) {
  const auto truncated = static_cast<std::int32_t>(value);
  const Float fraction = value - static_cast<Float>(truncated);
  const Float half = static_cast<Float>(0.5);
  if (fraction == half || fraction == -half)
    return truncated + (truncated & 1) * (fraction > 0 ? 1 : -1);
  return truncated + (fraction > half) - (fraction < -half);
}

inline std::int32_t HalfEven(const SoftExtended& value) {
  return static_cast<std::int32_t>(value.RoundHalfEvenToInteger());
}

#if LDBL_MANT_DIG == 64
inline std::int32_t HalfEven(long double value) { return HalfEvenByTruncation(value); }
#endif

}  // namespace rounding_detail

// Nearest integer, an exact half going to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2), whatever the floating-point rounding mode. The
// argument must lie well inside the int32 range, which every position and
// arrow tip of the model does. (nearbyintl, used before, saved and restored
// the floating-point environment on every call: 14 % of a frame's
// arithmetic, bench_step's BM_FrameArithmetic under perf.)
inline std::int32_t RoundHalfEven(Extended value) { return rounding_detail::HalfEven(value); }

// The same for a double, in double arithmetic: the same result as for the
// double taken to Extended, without the detour through the x87 or the
// software type for the centres in MoveBalls (about a quarter of the native
// Step(), bench_step).
inline std::int32_t RoundHalfEven(double value) {
  return rounding_detail::HalfEvenByTruncation(value);
}

}  // namespace quelvar
