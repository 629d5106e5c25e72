#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "sim/WideArithmetic.h"

namespace quelvar {

namespace soft_extended_detail {

static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE 754 binary64");

constexpr std::uint64_t kTopBit = std::uint64_t(1) << 63;

// `value` shifted right by 1 <= dropped <= 64 bits, rounded to nearest with
// ties to even. The result has a carry into the next bit when it rounds up
// from all ones.
inline std::uint64_t ShiftRightHalfEven(std::uint64_t value, int dropped) {
  const std::uint64_t kept = dropped == 64 ? 0 : value >> dropped;
  const std::uint64_t rest = dropped == 64 ? value : value << (64 - dropped);  // top-aligned
  const bool up = rest > kTopBit || (rest == kTopBit && (kept & 1) != 0);
  return kept + (up ? 1 : 0);
}

// The bits of the double nearest to mantissa * 2^exponent (mantissa in
// [2^63, 2^64)), sign bit clear: one rounding to double's precision, or to
// its subnormal grid below 2^-1022, overflowing to infinity.
inline std::uint64_t DoubleMagnitudeBits(std::uint64_t mantissa, std::int32_t exponent) {
  const std::int64_t top = std::int64_t(exponent) + 63;  // value in [2^top, 2^(top + 1))
  constexpr std::int64_t kMinNormalTop = -1022, kMaxTop = 1023;
  constexpr std::uint64_t kInfinityBits = std::uint64_t(0x7FF) << 52;
  if (top > kMaxTop) return kInfinityBits;
  const std::int64_t dropped = top >= kMinNormalTop ? 11 : 11 + (kMinNormalTop - top);
  if (dropped > 64) return 0;  // below half the smallest subnormal
  const std::uint64_t kept = ShiftRightHalfEven(mantissa, static_cast<int>(dropped));
  if (top < kMinNormalTop) return kept;  // a carry to 2^52 encodes the smallest normal
  // kept is in [2^52, 2^53]: its leading bit adds one to the biased exponent
  // field, and a carry to 2^53 one more (up to infinity's encoding).
  return (static_cast<std::uint64_t>(top + 1023 - 1) << 52) + kept;
}

}  // namespace soft_extended_detail

// An extended value taken apart: (-1)^negative * mantissa * 2^exponent.
struct ExtendedFields {
  enum class Kind : std::uint8_t { kNumber, kInfinity, kNaN };
  Kind kind = Kind::kNumber;
  bool negative = false;
  std::uint64_t mantissa = 0;  // 0 for zero, otherwise in [2^63, 2^64)
  std::int32_t exponent = 0;   // of the mantissa's lowest bit; 0 for zero
};

// Binary floating point with a 64-bit mantissa, in software, computing what
// the x87's extended format computes in round-to-nearest: every operation is
// done exactly and its result rounded once to 64 significant bits, ties to
// even. Signed zeros, infinities and NaN follow IEEE 754. The exponent is an
// int without the x87's bounds: results the x87 would take out of its range
// (beyond about 2^+-16384, none of which the model meets) stay finite and
// normal here. Exponents beyond +-2^30 are not supported.
//
// Mixed expressions as the model writes them (`Extended(v) * dt + x`, `m1 -
// m2 * e`) work: ints and doubles convert implicitly and exactly.
class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0
  SoftExtended(int value);             // exact
  SoftExtended(double value);          // exact, subnormals, infinities and NaN included

  // The value built from fields; `mantissa` need not be normalized. A zero
  // mantissa gives a zero of that sign. Exact: no rounding happens.
  static SoftExtended FromFields(bool negative, std::uint64_t mantissa, std::int32_t exponent);
  static SoftExtended Infinity(bool negative);
  static SoftExtended NaN();

  // Rounded once to the nearest double, ties to even, with double's
  // subnormal range and overflow to infinity: what the x87 stores.
  explicit operator double() const;

  // Nearest integer, an exact half going to the even neighbour. Defined for
  // finite values with |value| < 2^63; larger ones saturate, NaN gives 0.
  std::int64_t RoundHalfEvenToInteger() const;

  ExtendedFields Fields() const { return {kind_, negative_, mantissa_, exponent_}; }

  friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b); }
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, -b); }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b) { return Multiply(a, b); }
  friend SoftExtended operator/(SoftExtended a, SoftExtended b) { return Divide(a, b); }
  friend SoftExtended operator-(SoftExtended a) {
    a.negative_ = !a.negative_;
    return a;
  }
  friend SoftExtended fabs(SoftExtended a) {
    a.negative_ = false;
    return a;
  }

  // NaN is unordered: every comparison with it is false except !=.
  friend bool operator==(SoftExtended a, SoftExtended b) { return Compare(a, b) == Order::kEqual; }
  friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
  friend bool operator<(SoftExtended a, SoftExtended b) { return Compare(a, b) == Order::kLess; }
  friend bool operator>(SoftExtended a, SoftExtended b) { return Compare(b, a) == Order::kLess; }
  friend bool operator<=(SoftExtended a, SoftExtended b) {
    const Order order = Compare(a, b);
    return order == Order::kLess || order == Order::kEqual;
  }
  friend bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

 private:
  using Kind = ExtendedFields::Kind;
  static constexpr std::uint64_t kTopBit = soft_extended_detail::kTopBit;
  enum class Order { kLess, kEqual, kGreater, kUnordered };

  constexpr SoftExtended(Kind kind, bool negative, std::uint64_t mantissa, std::int32_t exponent)
      : mantissa_(mantissa), exponent_(exponent), negative_(negative), kind_(kind) {}

  static SoftExtended Add(SoftExtended a, SoftExtended b);
  static SoftExtended Multiply(SoftExtended a, SoftExtended b);
  static SoftExtended Divide(SoftExtended a, SoftExtended b);
  static Order Compare(SoftExtended a, SoftExtended b);
  // (high * 2^64 + low) * 2^(exponent - 64), high's top bit set, rounded to
  // the 64 bits of `high`; `sticky` stands for something more below `low`,
  // less than one unit of it.
  static SoftExtended Rounded(bool negative, std::uint64_t high, std::uint64_t low, bool sticky,
                              std::int32_t exponent);

  bool IsZero() const { return kind_ == Kind::kNumber && mantissa_ == 0; }

  std::uint64_t mantissa_ = 0;  // 0 for zero and the non-numbers, else in [2^63, 2^64)
  std::int32_t exponent_ = 0;   // value = mantissa_ * 2^exponent_
  bool negative_ = false;
  Kind kind_ = Kind::kNumber;
};

// Definitions of everything but division, inline: a call per operation,
// with each result stored for the caller to load back, doubles Step()'s
// time (bench_step_soft).

inline SoftExtended::SoftExtended(int value) {
  if (value == 0) return;
  const std::int64_t wide = value;
  negative_ = wide < 0;
  const auto magnitude = static_cast<std::uint64_t>(negative_ ? -wide : wide);
  const int shift = CountLeadingZeros(magnitude);
  mantissa_ = magnitude << shift;
  exponent_ = -shift;
}

inline SoftExtended::SoftExtended(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  negative_ = (bits >> 63) != 0;
  const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
  if (biased == 0x7FF) {
    kind_ = fraction == 0 ? Kind::kInfinity : Kind::kNaN;
    return;
  }
  if (biased == 0) {  // zero or subnormal: fraction * 2^-1074
    if (fraction == 0) return;
    const int shift = CountLeadingZeros(fraction);
    mantissa_ = fraction << shift;
    exponent_ = -1074 - shift;
    return;
  }
  mantissa_ = (fraction | (std::uint64_t(1) << 52)) << 11;
  exponent_ = biased - 1075 - 11;
}

inline SoftExtended SoftExtended::FromFields(bool negative, std::uint64_t mantissa,
                                            std::int32_t exponent) {
  if (mantissa == 0) return SoftExtended(Kind::kNumber, negative, 0, 0);
  const int shift = CountLeadingZeros(mantissa);
  return SoftExtended(Kind::kNumber, negative, mantissa << shift, exponent - shift);
}

inline SoftExtended::operator double() const {
  if (kind_ == Kind::kNaN) return std::numeric_limits<double>::quiet_NaN();
  std::uint64_t bits = negative_ ? kTopBit : 0;
  if (kind_ == Kind::kInfinity)
    bits |= std::uint64_t(0x7FF) << 52;
  else if (mantissa_ != 0)
    bits |= soft_extended_detail::DoubleMagnitudeBits(mantissa_, exponent_);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline std::int64_t SoftExtended::RoundHalfEvenToInteger() const {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  if (kind_ == Kind::kNaN) return 0;
  if (kind_ == Kind::kInfinity || (mantissa_ != 0 && exponent_ >= 0))
    return negative_ ? -kMax - 1 : kMax;
  if (mantissa_ == 0 || exponent_ < -64) return 0;  // below a half
  const std::uint64_t whole = soft_extended_detail::ShiftRightHalfEven(mantissa_, -exponent_);
  if (whole > static_cast<std::uint64_t>(kMax)) return negative_ ? -kMax - 1 : kMax;
  const auto magnitude = static_cast<std::int64_t>(whole);
  return negative_ ? -magnitude : magnitude;
}

inline SoftExtended SoftExtended::Rounded(bool negative, std::uint64_t high, std::uint64_t low,
                                          bool sticky, std::int32_t exponent) {
  const bool up = low > kTopBit || (low == kTopBit && (sticky || (high & 1) != 0));
  if (up && ++high == 0) {
    high = kTopBit;
    ++exponent;
  }
  return SoftExtended(Kind::kNumber, negative, high, exponent);
}

inline SoftExtended SoftExtended::Add(SoftExtended a, SoftExtended b) {
  if (a.kind_ != Kind::kNumber || b.kind_ != Kind::kNumber) {
    if (a.kind_ == Kind::kNaN || b.kind_ == Kind::kNaN) return NaN();
    if (a.kind_ == Kind::kInfinity && b.kind_ == Kind::kInfinity)
      return a.negative_ == b.negative_ ? a : NaN();
    return a.kind_ == Kind::kInfinity ? a : b;
  }
  if (a.mantissa_ == 0) return b.mantissa_ != 0 ? b : FromFields(a.negative_ && b.negative_, 0, 0);
  if (b.mantissa_ == 0) return a;

  // a is the operand of larger magnitude; the result has its sign.
  if (b.exponent_ > a.exponent_ || (b.exponent_ == a.exponent_ && b.mantissa_ > a.mantissa_))
    std::swap(a, b);
  // a's mantissa is the high half of a 128-bit number, b's is aligned below
  // it; `sticky` stands for bits of b that fall off the end (less than one
  // unit of the low half).
  const std::int64_t gap = std::int64_t(a.exponent_) - b.exponent_;
  Uint128 bAligned;
  bool sticky = false;
  if (gap == 0) {
    bAligned = {b.mantissa_, 0};
  } else if (gap < 64) {
    bAligned = {b.mantissa_ >> gap, b.mantissa_ << (64 - gap)};
  } else if (gap < 128) {
    bAligned = {0, b.mantissa_ >> (gap - 64)};
    sticky = gap > 64 && (b.mantissa_ << (128 - gap)) != 0;
  } else {
    sticky = true;
  }
  std::int32_t exponent = a.exponent_;  // of the high half's lowest bit

  if (a.negative_ == b.negative_) {
    std::uint64_t high = a.mantissa_ + bAligned.hi;
    std::uint64_t low = bAligned.lo;
    if (high < a.mantissa_) {
      // A carry out of the top: one bit to the right. A carry needs a gap
      // below 64 bits, where `low` ends in 0 and nothing is sticky.
      low = (low >> 1) | (high << 63);
      high = (high >> 1) | kTopBit;
      ++exponent;
    }
    return Rounded(a.negative_, high, low, sticky, exponent);
  }

  // a - b. A sticky fraction s of a unit is subtracted as one whole unit,
  // which leaves the fraction 1 - s, again strictly between 0 and 1.
  Uint128 difference{a.mantissa_ - bAligned.hi - (bAligned.lo != 0 ? 1 : 0), 0 - bAligned.lo};
  if (sticky) {
    if (difference.lo == 0) --difference.hi;
    --difference.lo;
  }
  if (difference.hi == 0 && difference.lo == 0) return SoftExtended();  // exact cancellation: +0
  // With a sticky fraction the gap is over 64 bits and the difference loses
  // at most its top bit; a bit shifted in from below it is then taken as 0,
  // which keeps every comparison with the half exact.
  const int shift = difference.hi != 0 ? CountLeadingZeros(difference.hi)
                                       : 64 + CountLeadingZeros(difference.lo);
  difference = ShiftLeft(difference, shift);
  return Rounded(a.negative_, difference.hi, difference.lo, sticky, exponent - shift);
}

inline SoftExtended SoftExtended::Multiply(SoftExtended a, SoftExtended b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ != Kind::kNumber || b.kind_ != Kind::kNumber) {
    if (a.kind_ == Kind::kNaN || b.kind_ == Kind::kNaN || a.IsZero() || b.IsZero()) return NaN();
    return Infinity(negative);
  }
  if (a.mantissa_ == 0 || b.mantissa_ == 0) return FromFields(negative, 0, 0);
  Uint128 product = MultiplyWide(a.mantissa_, b.mantissa_);  // in [2^126, 2^128)
  std::int32_t exponent = a.exponent_ + b.exponent_ + 64;
  if ((product.hi & kTopBit) == 0) {
    product = ShiftLeft(product, 1);
    --exponent;
  }
  return Rounded(negative, product.hi, product.lo, false, exponent);
}

inline SoftExtended::Order SoftExtended::Compare(SoftExtended a, SoftExtended b) {
  if (a.kind_ == Kind::kNaN || b.kind_ == Kind::kNaN) return Order::kUnordered;
  const bool aNegative = a.negative_ && !a.IsZero();
  const bool bNegative = b.negative_ && !b.IsZero();
  if (aNegative != bNegative) return aNegative ? Order::kLess : Order::kGreater;

  // Magnitudes: zero, then finite numbers by exponent and mantissa, then
  // infinity. Normalized mantissas make each value's fields unique.
  const auto rank = [](SoftExtended x) {
    return x.kind_ == Kind::kInfinity ? 2 : x.mantissa_ != 0 ? 1 : 0;
  };
  int magnitude = rank(a) - rank(b);
  if (magnitude == 0 && rank(a) == 1) {
    if (a.exponent_ != b.exponent_)
      magnitude = a.exponent_ < b.exponent_ ? -1 : 1;
    else
      magnitude = (a.mantissa_ > b.mantissa_) - (a.mantissa_ < b.mantissa_);
  }
  if (aNegative) magnitude = -magnitude;
  return magnitude < 0 ? Order::kLess : magnitude > 0 ? Order::kGreater : Order::kEqual;
}

}  // namespace quelvar
