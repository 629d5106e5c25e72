#pragma once

// The tests' exact reference for arithmetic with a 64-bit mantissa, written
// for clarity rather than speed and independently of the program's own
// software type: every operation is done exactly and then rounded once to 64
// significant bits, ties to even, with an unbounded exponent. Conversion to
// double rounds again to 53 bits (subnormals included). The model's results,
// with the hardware's long double or the program's software type, are
// checked against it bit for bit.

#include <cmath>
#include <cstdint>
#include <utility>

namespace exact {

__extension__ typedef unsigned __int128 u128;

class Extended {
 public:
  Extended() = default;
  explicit Extended(double d) {
    neg_ = std::signbit(d);
    if (d == 0) return;
    int exp = 0;
    const double frac = std::frexp(std::fabs(d), &exp);  // d = frac * 2^exp, frac in [0.5, 1)
    mag_ = static_cast<std::uint64_t>(std::ldexp(frac, 64));
    exp_ = exp - 64;
  }
  explicit Extended(std::int64_t i) : Extended(static_cast<double>(i)) {}  // |i| < 2^53 here
  explicit Extended(int i) : Extended(static_cast<double>(i)) {}

  // (negative ? -1 : 1) * mantissa * 2^exponent, exactly.
  static Extended FromFields(bool negative, std::uint64_t mantissa, int exponent) {
    return Extended(negative, mantissa, exponent);
  }
  // The same fields back, the mantissa with its top bit set (0 for zero).
  bool Negative() const { return neg_; }
  std::uint64_t Mantissa() const { return Normalized().mag_; }
  int Exponent() const { return IsZero() ? 0 : Normalized().exp_; }

  bool IsZero() const { return mag_ == 0; }
  bool IsNegative() const { return neg_ && mag_ != 0; }

  friend Extended operator+(const Extended& a, const Extended& b) { return Add(a, b, false); }
  friend Extended operator-(const Extended& a, const Extended& b) { return Add(a, b, true); }
  friend Extended operator*(const Extended& a, const Extended& b) {
    if (a.IsZero() || b.IsZero()) return Extended(a.neg_ != b.neg_, 0, 0);
    return Round(a.neg_ != b.neg_, u128(a.mag_) * b.mag_, a.exp_ + b.exp_, false, 64, kNoLimit);
  }
  friend Extended operator/(const Extended& a, const Extended& b) {
    if (a.IsZero()) return Extended(a.neg_ != b.neg_, 0, 0);
    const Extended n = a.Normalized(), d = b.Normalized();
    // Quotient with 8 guard bits beyond the 64-65 that the first division gives.
    const u128 wide = u128(n.mag_) << 64;
    const u128 q1 = wide / d.mag_, r1 = wide % d.mag_;
    const u128 q2 = (r1 << 8) / d.mag_, r2 = (r1 << 8) % d.mag_;
    return Round(a.neg_ != b.neg_, (q1 << 8) | q2, n.exp_ - d.exp_ - 72, r2 != 0, 64, kNoLimit);
  }
  friend bool operator>=(const Extended& a, const Extended& b) { return !(a - b).IsNegative(); }
  friend bool operator>(const Extended& a, const Extended& b) {
    const Extended diff = a - b;
    return !diff.IsZero() && !diff.IsNegative();
  }
  friend Extended Abs(Extended a) {
    a.neg_ = false;
    return a;
  }

  // Rounded to the nearest double, ties to even; the sign of zero kept.
  double ToDouble() const {
    if (IsZero()) return neg_ ? -0.0 : 0.0;
    const Extended r = Round(neg_, mag_, exp_, false, 53, -1074);
    const double m = std::ldexp(static_cast<double>(r.mag_), r.exp_);
    return r.neg_ ? -m : m;
  }
  // Rounded to the nearest integer, ties to even.
  std::int64_t ToIntegerHalfEven() const {
    if (IsZero()) return 0;
    const Extended r = Round(neg_, mag_, exp_, false, 128, 0);
    const auto m = static_cast<std::int64_t>(r.mag_ << r.exp_);
    return r.neg_ ? -m : m;
  }

 private:
  static constexpr int kNoLimit = -(1 << 30);

  Extended(bool neg, std::uint64_t mag, int exp) : neg_(neg), mag_(mag), exp_(exp) {}

  static int BitLength(u128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64), low = static_cast<std::uint64_t>(v);
    if (high != 0) return 128 - __builtin_clzll(high);
    return low != 0 ? 64 - __builtin_clzll(low) : 0;
  }

  Extended Normalized() const {
    if (mag_ == 0) return *this;
    const int shift = 64 - BitLength(mag_);
    return Extended(neg_, mag_ << shift, exp_ - shift);
  }

  // The value mag * 2^exp (plus, if `sticky`, something below the last bit of
  // mag that is neither zero nor a whole unit) rounded to `precision` bits,
  // its last bit at 2^minLsb or above. Callers keep two guard bits or more
  // below the rounding position whenever `sticky` is set.
  static Extended Round(bool neg, u128 mag, int exp, bool sticky, int precision, int minLsb) {
    if (mag == 0) return Extended(neg, 0, 0);
    const int msb = BitLength(mag) - 1;
    int lsb = exp + msb - (precision - 1);
    if (lsb < minLsb) lsb = minLsb;
    const int shift = lsb - exp;
    if (shift <= 0) return Extended(neg, static_cast<std::uint64_t>(mag << -shift), lsb);
    if (shift > 127) return Extended(neg, 0, lsb);  // far below half a unit
    u128 kept = mag >> shift;
    const u128 rest = mag & ((u128(1) << shift) - 1);
    const u128 half = u128(1) << (shift - 1);
    if (rest > half || (rest == half && (sticky || (kept & 1)))) ++kept;
    if (BitLength(kept) > precision) {
      kept >>= 1;  // a carry out of the top: the dropped bit is 0
      ++lsb;
    }
    return Extended(neg, static_cast<std::uint64_t>(kept), lsb);
  }

  static Extended Add(const Extended& a, Extended b, bool subtract) {
    if (subtract) b.neg_ = !b.neg_;
    // Signed zeros as IEEE 754 has them: -0 + -0 is -0, an exact
    // cancellation is +0.
    if (a.IsZero()) return b.IsZero() ? Extended(a.neg_ && b.neg_, 0, 0) : b;
    if (b.IsZero()) return a;
    Extended x = a.Normalized(), y = b.Normalized();
    if (x.exp_ < y.exp_) std::swap(x, y);
    const int gap = x.exp_ - y.exp_;
    // x shifted up by up to 62 bits shares y's exponent exactly; a y further
    // below than that only contributes a sticky bit.
    const int up = gap < 62 ? gap : 62;
    const u128 big = u128(x.mag_) << up;
    const int down = gap - up;
    const u128 small = down >= 64 ? 0 : (u128(y.mag_) >> down);
    const bool sticky = down > 0 && (down >= 64 || (y.mag_ & ((std::uint64_t(1) << down) - 1)));
    const int exp = y.exp_ + down;
    if (x.neg_ == y.neg_) return Round(x.neg_, big + small, exp, sticky, 64, kNoLimit);
    if (big == small && !sticky) return Extended();
    // big > small here whenever the gap is 62 or more.
    if (big >= small) return Round(x.neg_, big - small - (sticky ? 1 : 0), exp, sticky, 64, kNoLimit);
    return Round(y.neg_, small - big, exp, false, 64, kNoLimit);
  }

  bool neg_ = false;
  std::uint64_t mag_ = 0;  // value = mag_ * 2^exp_
  int exp_ = 0;
};

}  // namespace exact
