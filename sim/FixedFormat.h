#pragma once

#include <string>

#include "sim/Extended.h"

namespace quelvar {

// `value` with exactly two decimals and no thousands separator. The value is
// first taken to 18 significant digits, then rounded once to two decimals with
// a first dropped digit of 5 or more going away from zero: 0.125 -> "0.13",
// -0.125 -> "-0.13", 2.675 (stored as slightly less) -> "2.67". A result of
// zero has no sign ("0.00" for -0.004 and -0.0). `decimalSeparator` is written
// between the integer part and the decimals, as the user's locale has it.
// Not-a-number and infinities give "NAN", "INF" and "-INF".
std::string fixed(Extended value, const std::string& decimalSeparator);

}  // namespace quelvar
