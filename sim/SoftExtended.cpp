#include "sim/SoftExtended.h"

namespace quelvar {

SoftExtended SoftExtended::Infinity(bool negative) {
  return SoftExtended(Kind::kInfinity, negative, 0, 0);
}

SoftExtended SoftExtended::NaN() { return SoftExtended(Kind::kNaN, false, 0, 0); }

SoftExtended SoftExtended::Divide(SoftExtended a, SoftExtended b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ == Kind::kNaN || b.kind_ == Kind::kNaN) return NaN();
  if (a.kind_ == Kind::kInfinity)
    return b.kind_ == Kind::kInfinity ? NaN() : Infinity(negative);
  if (b.kind_ == Kind::kInfinity) return FromParts(negative, 0, 0);
  if (b.mantissa_ == 0) return a.mantissa_ == 0 ? NaN() : Infinity(negative);
  if (a.mantissa_ == 0) return FromParts(negative, 0, 0);

  // The quotient of the mantissas scaled to [2^63, 2^64): a's mantissa over
  // 2^64 (or 2^63 when it is the larger), which keeps the numerator's high
  // half below the divisor.
  const std::uint64_t n = a.mantissa_, d = b.mantissa_;
  const bool halve = n >= d;
  const Uint128 numerator = halve ? Uint128{n >> 1, n << 63} : Uint128{n, 0};
  const std::int32_t exponent = a.exponent_ - b.exponent_ - (halve ? 63 : 64);
  const QuotientRemainder division = DivideWide(numerator, d);
  // The remainder against half the divisor decides the rounding. It is
  // never exactly half: that would take a 65-bit quotient ending in 1, which
  // no two 64-bit mantissas have. Nor can rounding up carry out of the top:
  // the quotient reaches 2^64 - 1 only in an exact division by a power of 2.
  const bool up = division.remainder > d - division.remainder;
  return SoftExtended(Kind::kNumber, negative, division.quotient + (up ? 1 : 0), exponent);
}

}  // namespace quelvar
