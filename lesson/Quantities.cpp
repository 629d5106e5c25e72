/*
 * Sums both balls' terms first and converts from pixels with one final division.
 */
#include "lesson/Quantities.h"

namespace quelvar {

double Momentum(std::int32_t m1, double v1, std::int32_t m2, double v2, std::int32_t scale) {
  return static_cast<double>((Extended(m1) * v1 + Extended(m2) * v2) / scale);
}

double KineticEnergy(std::int32_t m1, double v1, std::int32_t m2, double v2,
                     std::int32_t scale) {
  // The scale is squared because velocity is: mass 2 at 80, scale 40, gives 12800 / 2 / 1600 = 4.
  return static_cast<double>((Extended(m1) * v1 * v1 + Extended(m2) * v2 * v2) / 2 /
                             (Extended(scale) * scale));
}

}  // namespace quelvar
