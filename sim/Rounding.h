#pragma once

#include <cmath>
#include <cstdint>

namespace quelvar {

// Extended precision for intermediate results: on x86-64 with GCC or Clang a
// 64-bit mantissa. Formulas are evaluated in it and rounded to double only when
// a result is stored in a field.
using Extended = long double;

// Nearest integer, an exact half going to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2). The argument must lie well inside the int32 range,
// which every position and arrow tip of the model does.
inline std::int32_t RoundHalfEven(Extended value) {
  return static_cast<std::int32_t>(std::nearbyint(value));
}

}  // namespace quelvar
