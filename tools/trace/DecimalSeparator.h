#pragma once

#include <string>

namespace quelvar {

// The decimal separator of the user's locale (LC_NUMERIC as the environment
// sets it, read through the C library), "." when it has none. Leaves the C
// library's LC_NUMERIC at "C", so that numbers the program formats stay
// locale-independent. Not thread-safe (setlocale).
std::string UserDecimalSeparator();

}  // namespace quelvar
