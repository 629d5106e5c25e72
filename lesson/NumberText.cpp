#include "lesson/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quelvar {

std::string ShortestText(double value) {
#if defined(__cpp_lib_to_chars)
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
#else
  return ShortestTextByPrintf(value);
#endif
}

std::string ShortestTextByPrintf(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";

  // The fewest significant digits that read back to the value: printf
  // rounds correctly, so the first precision that does is also the
  // nearest such decimal. Reading back succeeds from some precision on
  // (17 always does), so a binary search finds it.
  char text[320];  // room for DBL_MAX's 309 digits
  const auto digitsOf = [&](int precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    return std::strtod(text, nullptr) == value;
  };
  int low = 1, high = 17;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (digitsOf(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  digitsOf(low);

  // text is now "-d.ddde±XX": its digits and decimal exponent.
  const std::string scientific = text;
  const bool negative = scientific[0] == '-';
  std::string digits;
  std::size_t at = negative ? 1 : 0;
  for (; scientific[at] != 'e'; ++at)
    if (scientific[at] != '.') digits += scientific[at];
  const int exponent = std::atoi(scientific.c_str() + at + 1);
  const int count = static_cast<int>(digits.size());

  // Exponent notation as to_chars writes it: at least two exponent digits.
  std::string exponential = digits.substr(0, 1);
  if (count > 1) exponential += '.' + digits.substr(1);
  const std::string exponentDigits = std::to_string(exponent < 0 ? -exponent : exponent);
  exponential += exponent < 0 ? "e-" : "e+";
  if (exponentDigits.size() < 2) exponential += '0';
  exponential += exponentDigits;

  std::string plain;
  if (exponent < 0) {
    plain = "0." + std::string(-exponent - 1, '0') + digits;
  } else if (exponent + 1 >= count) {
    // A whole number: all its digits, as %f writes them (2^66 is
    // 73786976294838206464, not 73786976294838210000).
    std::snprintf(text, sizeof text, "%.0f", std::fabs(value));
    plain = text;
  } else {
    plain = digits.substr(0, exponent + 1) + '.' + digits.substr(exponent + 1);
  }
  // The shorter; fixed notation when both are as long.
  const std::string& shorter = exponential.size() < plain.size() ? exponential : plain;
  return negative ? '-' + shorter : shorter;
}

}  // namespace quelvar
