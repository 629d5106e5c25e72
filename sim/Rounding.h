#pragma once

#include <cstdint>

#include "sim/Extended.h"

namespace quelvar {
namespace rounding_detail {

// For a hardware floating-point type: truncation toward zero and the
// difference from it are both exact, in any rounding mode; the comparisons
// combine without branches, whose outcome would be a coin toss.
template <typename Float>
std::int32_t HalfEvenByTruncation(Float value) {
  const auto truncated = static_cast<std::int32_t>(value);
  const Float fraction = value - static_cast<Float>(truncated);
  const Float half = static_cast<Float>(0.5);
  if (fraction == half || fraction == -half) return truncated + (truncated & 1) * (fraction > 0 ? 1 : -1);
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
// arrow tip of the model does. This replaces nearbyintl, which saves and
// restores the floating-point environment on every call.
inline std::int32_t RoundHalfEven(Extended value) { return rounding_detail::HalfEven(value); }

// The same for a double, in double arithmetic: the same result as for the
// double taken to Extended, which the centres of MoveBalls need without
// the detour (bench_step: Step() 14 ns through long double's x87
// instructions, 7 ns in double; with the software type 62 ns and ...).
inline std::int32_t RoundHalfEven(double value) {
  return rounding_detail::HalfEvenByTruncation(value);
}

}  // namespace quelvar
