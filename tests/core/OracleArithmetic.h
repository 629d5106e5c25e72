#pragma once

// What the software extended type must compute, from an independent source:
// the x87's long double where this target has it (x86), the test suite's
// exact reference (tests/support/ExactReference.h) everywhere else. Operands
// and results are exchanged as fields, so that a result is checked bit for
// bit, the sign of a zero included.

#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

#include "sim/Extended.h"
#include "tests/support/ExactReference.h"

namespace oracle {

enum class Op { kAdd, kSubtract, kMultiply, kDivide };

// A finite operand: (negative ? -1 : 1) * mantissa * 2^exponent. The
// mantissa need not be normalized.
struct Operand {
  bool negative = false;
  std::uint64_t mantissa = 0;
  int exponent = 0;
};

inline quelvar::SoftExtended Soft(const Operand& x) {
  return quelvar::SoftExtended::FromFields(x.negative, x.mantissa, x.exponent);
}

inline quelvar::SoftExtended Apply(Op op, quelvar::SoftExtended a, quelvar::SoftExtended b) {
  switch (op) {
    case Op::kAdd: return a + b;
    case Op::kSubtract: return a - b;
    case Op::kMultiply: return a * b;
    case Op::kDivide: return a / b;
  }
  return {};
}

// Fields as text, e.g. "-0xc000000000000000p-63", "+0", "-inf", "nan":
// equal texts mean equal bits.
inline std::string Describe(const quelvar::ExtendedFields& fields) {
  using Kind = quelvar::ExtendedFields::Kind;
  if (fields.kind == Kind::kNaN) return "nan";
  const char* sign = fields.negative ? "-" : "+";
  if (fields.kind == Kind::kInfinity) return std::string(sign) + "inf";
  if (fields.mantissa == 0) return std::string(sign) + "0";
  char text[64];
  std::snprintf(text, sizeof text, "%s0x%016" PRIx64 "p%d", sign, fields.mantissa, fields.exponent);
  return text;
}

inline std::string Describe(const quelvar::SoftExtended& x) { return Describe(x.Fields()); }

// The results of the six comparisons a < b, a <= b, a == b, a != b, a >= b,
// a > b as a string of 0 and 1.
template <typename T>
std::string Comparisons(const T& a, const T& b) {
  std::string bits;
  for (bool result : {a < b, a <= b, a == b, a != b, a >= b, a > b}) bits += result ? '1' : '0';
  return bits;
}

#if LDBL_MANT_DIG == 64

constexpr const char* kName = "the x87's long double";

inline long double Native(const Operand& x) {
  const long double magnitude = std::ldexp(static_cast<long double>(x.mantissa), x.exponent);
  return x.negative ? -magnitude : magnitude;
}

inline std::string Expected(Op op, const Operand& a, const Operand& b) {
  const long double x = Native(a), y = Native(b);
  long double result = 0;
  switch (op) {
    case Op::kAdd: result = x + y; break;
    case Op::kSubtract: result = x - y; break;
    case Op::kMultiply: result = x * y; break;
    case Op::kDivide: result = x / y; break;
  }
  return Describe(quelvar::Fields(result));
}

inline double ExpectedDouble(const Operand& x) { return static_cast<double>(Native(x)); }

inline std::int64_t ExpectedHalfEven(const Operand& x) {
  return static_cast<std::int64_t>(std::nearbyint(Native(x)));  // ties to even by default
}

inline std::string ExpectedFromDouble(double d) {
  return Describe(quelvar::Fields(static_cast<long double>(d)));
}

inline std::string ExpectedComparisons(const Operand& a, const Operand& b) {
  return Comparisons(Native(a), Native(b));
}

#else

constexpr const char* kName = "the exact reference";

inline exact::Extended Reference(const Operand& x) {
  return exact::Extended::FromFields(x.negative, x.mantissa, x.exponent);
}

inline std::string Describe(const exact::Extended& x) {
  quelvar::ExtendedFields fields;
  fields.negative = x.Negative();
  fields.mantissa = x.Mantissa();
  fields.exponent = x.Exponent();
  return Describe(fields);
}

inline std::string Expected(Op op, const Operand& a, const Operand& b) {
  const exact::Extended x = Reference(a), y = Reference(b);
  switch (op) {
    case Op::kAdd: return Describe(x + y);
    case Op::kSubtract: return Describe(x - y);
    case Op::kMultiply: return Describe(x * y);
    case Op::kDivide: return Describe(x / y);
  }
  return {};
}

inline double ExpectedDouble(const Operand& x) { return Reference(x).ToDouble(); }

inline std::int64_t ExpectedHalfEven(const Operand& x) { return Reference(x).ToIntegerHalfEven(); }

inline std::string ExpectedFromDouble(double d) { return Describe(exact::Extended(d)); }

inline std::string ExpectedComparisons(const Operand& a, const Operand& b) {
  const exact::Extended x = Reference(a), y = Reference(b);
  const bool less = y > x, greater = x > y, equal = !less && !greater;
  std::string bits;
  for (bool result : {less, less || equal, equal, !equal, greater || equal, greater})
    bits += result ? '1' : '0';
  return bits;
}

#endif

}  // namespace oracle
