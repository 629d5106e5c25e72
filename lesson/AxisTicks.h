#pragma once

#include <cstdint>
#include <string>

namespace quelvar {

// Evenly spaced round values along an axis: first, first + step, ... last,
// step being 1, 2 or 5 times a power of ten. Found with exact decimal
// steps and the basic operations only, so that every platform makes the
// same ticks (a logarithm could differ in its last bit).
struct AxisTicks {
  std::int64_t firstIndex = 0, lastIndex = 0;  // tick values are index × step
  std::int32_t mantissa = 1;                   // 1, 2 or 5
  std::int32_t exponent = 0;                   // step = mantissa × 10^exponent

  double Step() const;
  double Value(std::int64_t index) const;
  // The tick's value with the decimals that the step needs, `decimalSeparator`
  // between the units and the decimals: "0", "2.5", "-0.2", "30000".
  std::string Label(std::int64_t index, const std::string& decimalSeparator) const;
};

// Ticks about `intervals` steps apart covering low..high (low < high).
// With `widen`, the ticks reach out to the nearest tick at or beyond each
// end; without, they stay within low..high.
AxisTicks MakeTicks(double low, double high, int intervals, bool widen);

}  // namespace quelvar
