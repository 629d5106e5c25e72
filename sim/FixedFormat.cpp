#include "sim/FixedFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  // d.ddddddddddddddddde+XX: the 18 significant digits and the exponent.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*Le", kSignificantDigits - 1, std::fabs(value));
  std::string significant;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') significant += *p;
  }
  const int exponent = std::atoi(p + 1);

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
  std::string text = (value < 0 && !isZero) ? "-" : "";
  text += hundredths.substr(0, hundredths.size() - kDecimals);
  text += decimalSeparator;
  text += hundredths.substr(hundredths.size() - kDecimals);
  return text;
}

}  // namespace quelvar
