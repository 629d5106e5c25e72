#include "lesson/AxisTicks.h"

#include <cmath>

namespace quelvar {

namespace {

// value × 10^exponent. The powers of ten that an axis needs are exact
// doubles; a negative exponent divides by one, so that 3 × 10^-1 is 0.3 and
// not 0.30000000000000004.
double TimesPowerOfTen(double value, std::int32_t exponent) {
  double power = 1.0;
  for (std::int32_t i = 0; i < exponent || i < -exponent; ++i) power *= 10;
  return exponent >= 0 ? value * power : value / power;
}

}  // namespace

double AxisTicks::Step() const { return TimesPowerOfTen(mantissa, exponent); }

double AxisTicks::Value(std::int64_t index) const {
  return TimesPowerOfTen(static_cast<double>(index * mantissa), exponent);
}

std::string AxisTicks::Label(std::int64_t index, const std::string& decimalSeparator) const {
  const std::int64_t scaled = index * mantissa;  // the value in units of 10^exponent
  const bool negative = scaled < 0;
  std::string digits = std::to_string(negative ? -scaled : scaled);
  if (exponent >= 0) {
    if (scaled != 0) digits.append(exponent, '0');
  } else {
    const std::size_t decimals = -exponent;
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, decimalSeparator);
  }
  return negative ? "-" + digits : digits;
}

AxisTicks MakeTicks(double low, double high, int intervals, bool widen) {
  const double rough = (high - low) / intervals;
  AxisTicks ticks;
  // The power of ten at or below the rough step.
  while (TimesPowerOfTen(1, ticks.exponent + 1) <= rough) ++ticks.exponent;
  while (TimesPowerOfTen(1, ticks.exponent) > rough) --ticks.exponent;
  const double fraction = TimesPowerOfTen(rough, -ticks.exponent);
  if (fraction > 5) {
    ticks.mantissa = 1;
    ++ticks.exponent;
  } else {
    ticks.mantissa = fraction > 2 ? 5 : fraction > 1 ? 2 : 1;
  }
  // An end a rounding error away from a tick is on it: 0.3 / 0.1 is
  // 2.9999999999999996.
  constexpr double kSlack = 1e-9;
  const double first = low / ticks.Step(), last = high / ticks.Step();
  ticks.firstIndex = static_cast<std::int64_t>(widen ? std::floor(first + kSlack) : std::ceil(first - kSlack));
  ticks.lastIndex = static_cast<std::int64_t>(widen ? std::ceil(last - kSlack) : std::floor(last + kSlack));
  return ticks;
}

}  // namespace quelvar
