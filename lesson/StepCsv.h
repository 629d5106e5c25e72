#pragma once

#include <cstdint>
#include <string>

#include "sim/SimState.h"

namespace quelvar {

// One line per step of a run, as quelvar-trace prints it and the page saves
// it: the columns of this header.
constexpr const char* kStepCsvHeader = "step,t,x1,x2,v1,v2,px1,px2,hit,p,ke";

// The row for the state after `step` ticks: t = step × dt in seconds,
// positions and velocities in pixels and pixels per second in the shortest
// form that reads back to the same double, p and ke in velocity units
// (lesson/Quantities.h). No line end.
std::string StepCsvRow(std::int32_t step, const SimState& s);

}  // namespace quelvar
