#pragma once

#include <string>

namespace quelvar {

// `value` in the shortest form that reads back to the same double, with a
// point: "0.033334", "-14", "1e-05". For files meant for programs.
std::string ShortestText(double value);

}  // namespace quelvar
