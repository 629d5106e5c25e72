#pragma once

#include <string>

namespace quelvar {

// `value` in the shortest form that reads back to the same double, with a
// point, as std::to_chars writes it: fixed or exponent notation, whichever
// is shorter ("0.033334", "-14", "1e-05", "5e-324"). For files meant for
// programs.
std::string ShortestText(double value);

// The same text found with snprintf and strtod, for standard libraries
// whose to_chars takes no double (emscripten's); a few times slower.
std::string ShortestTextByPrintf(double value);

}  // namespace quelvar
