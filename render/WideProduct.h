#pragma once

#include <cstdint>

namespace quelvar {

// An unsigned 128-bit number, enough for the exact product of two unsigned
// 64-bit numbers, which the shapes' pixel tests compare.
struct Wide {
  std::uint64_t high = 0, low = 0;

  friend constexpr bool operator==(Wide a, Wide b) { return a.high == b.high && a.low == b.low; }
  friend constexpr bool operator<=(Wide a, Wide b) {
    return a.high != b.high ? a.high < b.high : a.low <= b.low;
  }
};

// a * b, exactly: four 32 x 32-bit products, summed with their carries.
constexpr Wide MultiplyWide(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;
  const std::uint64_t aLow = a & kLow32, aHigh = a >> 32;
  const std::uint64_t bLow = b & kLow32, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t highHigh = aHigh * bHigh;
  // At most 3 * (2^32 - 1), so no carry is lost.
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kLow32) + (highLow & kLow32);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & kLow32)};
}

}  // namespace quelvar
