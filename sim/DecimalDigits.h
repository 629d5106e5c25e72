#pragma once

#include <cstdint>
#include <string>

namespace quelvar {

// A number's leading decimal digits: d.ddd... * 10^exponent.
struct DecimalDigits {
  std::string digits;  // the first one nonzero unless the number is zero
  int exponent = 0;    // power of ten of the first digit
};

// The first `count` (1 or more) significant decimal digits of the exact
// value mantissa * 2^exponent, rounded to nearest with ties to even: what
// printf's "%.*e" prints with count - 1 decimals in the default rounding
// mode, independent of printf and of the rounding mode. A zero mantissa
// gives `count` zeros with exponent 0. Takes time in proportion to the
// square of |exponent|: microseconds for the model's values, milliseconds
// near the ends of the x87's range.
DecimalDigits SignificantDigits(std::uint64_t mantissa, std::int32_t exponent, int count);

}  // namespace quelvar
