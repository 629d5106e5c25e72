/*
 * Joins one state into a CSV line whose order must match kStepCsvHeader.
 */
#include "lesson/StepCsv.h"

#include "lesson/NumberText.h"
#include "lesson/Quantities.h"

namespace quelvar {

std::string StepCsvRow(std::int32_t step, const SimState& s) {
  const double t = step * s.dt;
  std::string row = std::to_string(step);
  for (double value : {t, s.x1, s.x2, s.v1, s.v2}) row += ',' + ShortestText(value);
  for (std::int32_t value : {s.px1, s.px2, s.hit}) row += ',' + std::to_string(value);
  // Velocities above are in pixels per second, but p and ke are divided by the scale, so they
  // differ from sums over the row's own columns.
  row += ',' + ShortestText(Momentum(s.m1, s.v1, s.m2, s.v2, s.scale));
  row += ',' + ShortestText(KineticEnergy(s.m1, s.v1, s.m2, s.v2, s.scale));
  return row;
}

}  // namespace quelvar
