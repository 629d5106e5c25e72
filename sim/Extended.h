#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "sim/SoftExtended.h"

namespace quelvar {

// Extended precision for intermediate results: a 64-bit mantissa on every
// target. Formulas are evaluated in it and rounded to double only when a
// result is stored in a field. Where long double is the x87's extended format
// (x86 with GCC, Clang or MinGW) that is the native type; elsewhere (MSVC,
// aarch64, WebAssembly, or with the CMake option QUELVAR_SOFT_EXTENDED) the
// software type computes the same bits.
#if defined(QUELVAR_SOFT_EXTENDED) || LDBL_MANT_DIG != 64
using Extended = SoftExtended;
constexpr bool kExtendedIsSoftware = true;
#else
using Extended = long double;
constexpr bool kExtendedIsSoftware = false;
#endif

inline ExtendedParts Parts(const SoftExtended& value) { return value.Parts(); }

#if LDBL_MANT_DIG == 64
inline ExtendedParts Parts(long double value) {
  ExtendedParts parts;
  parts.negative = std::signbit(value);
  if (std::isnan(value)) {
    parts.kind = ExtendedParts::Kind::kNaN;
  } else if (std::isinf(value)) {
    parts.kind = ExtendedParts::Kind::kInfinity;
  } else if (value != 0) {
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
    parts.mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    parts.exponent = exponent - 64;
  }
  return parts;
}
#endif

}  // namespace quelvar
