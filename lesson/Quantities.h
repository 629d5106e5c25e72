#pragma once

#include <cstdint>

#include "sim/Extended.h"

namespace quelvar {

// Momentum and kinetic energy as the program shows them: in velocity units
// (`scale` pixels per second each) and masses as the track bars set them.
// Each formula is evaluated in Extended from the model's doubles and
// rounded once, so that the same velocities always give the same bits:
// quelvar-trace's p and ke columns, the lesson's numbers and its graph all
// come from here.

// m1·v1 + m2·v2 in mass × velocity units; v1, v2 in pixels per second. A
// mass of 0 leaves that ball out, which gives one ball's momentum.
double Momentum(std::int32_t m1, double v1, std::int32_t m2, double v2, std::int32_t scale);

// ½·m1·v1² + ½·m2·v2² in mass × velocity units squared, likewise.
double KineticEnergy(std::int32_t m1, double v1, std::int32_t m2, double v2,
                     std::int32_t scale);

// One ball's momentum and kinetic energy: the formulas above with the other
// ball left out.
inline double BallMomentum(std::int32_t m, double v, std::int32_t scale) {
  return Momentum(m, v, 0, 0.0, scale);
}
inline double BallKineticEnergy(std::int32_t m, double v, std::int32_t scale) {
  return KineticEnergy(m, v, 0, 0.0, scale);
}

// A velocity in velocity units, unrounded: the value that the frame's
// velocity text rounds to two decimals.
inline Extended VelocityUnits(double v, std::int32_t scale) { return Extended(v) / scale; }

}  // namespace quelvar
