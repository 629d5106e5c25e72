#include "sim/FixedFormat.h"

#include "sim/DecimalDigits.h"

namespace quelvar {
namespace {

constexpr int kSignificantDigits = 18;
constexpr int kDecimals = 2;

// Adds one unit in the last place of a string of decimal digits; may grow it
// by one digit at the front.
void IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string fixed(Extended value, const std::string& decimalSeparator) {
  const ExtendedParts parts = Parts(value);
  if (parts.kind == ExtendedParts::Kind::kNaN) return "NAN";
  if (parts.kind == ExtendedParts::Kind::kInfinity) return parts.negative ? "-INF" : "INF";

  // Below 2^-9 (0.00195...) every value shows as 0.00. Tiny values, such
  // as the velocities of a plastic impact in the wall zone that shrink
  // fivefold each step down to subnormal ones, would otherwise take the
  // long expansion: up to 20 us each.
  if (parts.mantissa == 0 || parts.exponent + 64 <= -9) return "0" + decimalSeparator + "00";

  const DecimalDigits decimal = SignificantDigits(parts.mantissa, parts.exponent, kSignificantDigits);
  const std::string& significant = decimal.digits;
  const int exponent = decimal.exponent;

  // Digits of value * 100, as an integer, before rounding: the first
  // `kept` significant digits. The next digit decides the rounding.
  const int kept = exponent + 1 + kDecimals;
  std::string hundredths;
  if (kept <= 0) {
    hundredths = "0";
    if (kept == 0 && significant[0] >= '5') hundredths = "1";
  } else if (kept >= kSignificantDigits) {
    hundredths = significant + std::string(kept - kSignificantDigits, '0');
  } else {
    hundredths = significant.substr(0, kept);
    if (significant[kept] >= '5') IncrementDigits(hundredths);
  }
  while (hundredths.size() < kDecimals + 1) hundredths.insert(hundredths.begin(), '0');

  const bool isZero = hundredths.find_first_not_of('0') == std::string::npos;
  std::string text = (parts.negative && !isZero) ? "-" : "";
  text += hundredths.substr(0, hundredths.size() - kDecimals);
  text += decimalSeparator;
  text += hundredths.substr(hundredths.size() - kDecimals);
  return text;
}

}  // namespace quelvar
