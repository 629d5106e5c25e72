#pragma once

// Unsigned 128-bit building blocks for the software extended type, in plain
// standard C++ (no 128-bit integer type, which MSVC lacks).

#include <cstdint>

namespace quelvar {

struct Uint128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;

  friend constexpr bool operator==(Uint128 a, Uint128 b) { return a.hi == b.hi && a.lo == b.lo; }
  friend constexpr bool operator<=(Uint128 a, Uint128 b) {
    return a.hi != b.hi ? a.hi < b.hi : a.lo <= b.lo;
  }
};

// Number of zero bits above the highest set bit; 64 for 0. A binary search
// without branches: the data decide each step, so a branch would often be
// mispredicted (a fifth of Step()'s time with the software type where no
// builtin count exists; bench_step_soft built with each).
constexpr int CountLeadingZerosPortable(std::uint64_t x) {
  int count = 64;
  for (int shift = 32; shift > 0; shift /= 2) {
    const std::uint64_t high = x >> shift;
    const bool hasHigh = high != 0;
    count -= hasHigh ? shift : 0;
    x = hasHigh ? high : x;
  }
  return count - static_cast<int>(x);  // x is 0 or 1 by now
}

inline int CountLeadingZeros(std::uint64_t x) {
#if defined(__GNUC__) || defined(__clang__)
  // A quarter of Step()'s time with the software type against the portable
  // count (bench_step_soft, built with each).
  return x == 0 ? 64 : __builtin_clzll(x);
#else
  return CountLeadingZerosPortable(x);
#endif
}

// The exact product a * b: four 32 x 32-bit products, summed with their
// carries.
constexpr Uint128 MultiplyWidePortable(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
  const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t low = a0 * b0;
  const std::uint64_t cross1 = a1 * b0;
  const std::uint64_t cross2 = a0 * b1;
  const std::uint64_t high = a1 * b1;
  // The middle column: three terms below 2^32 each, so no overflow.
  const std::uint64_t middle = (low >> 32) + (cross1 & 0xFFFFFFFFu) + (cross2 & 0xFFFFFFFFu);
  return Uint128{high + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32),
                 (middle << 32) | (low & 0xFFFFFFFFu)};
}

// The exact product a * b.
constexpr Uint128 MultiplyWide(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  // One multiply instruction where the compiler has 128-bit integers: a
  // fifth of Step()'s time with the software type (bench_step_soft).
  __extension__ typedef unsigned __int128 Product;
  const Product product = static_cast<Product>(a) * b;
  return Uint128{static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return MultiplyWidePortable(a, b);
#endif
}

// `value` shifted left by 0 <= bits < 128; bits shifted out are lost.
constexpr Uint128 ShiftLeft(Uint128 value, int bits) {
  if (bits == 0) return value;
  if (bits >= 64) return Uint128{value.lo << (bits - 64), 0};
  return Uint128{(value.hi << bits) | (value.lo >> (64 - bits)), value.lo << bits};
}

struct QuotientRemainder {
  std::uint64_t quotient = 0;
  std::uint64_t remainder = 0;
};

// numerator / divisor and the remainder, for a divisor with its top bit set
// and numerator.hi < divisor (so that the quotient fits in 64 bits). Long
// division by 32-bit digits (Knuth's algorithm D, as Hacker's Delight's divlu
// has it), with only 64-bit divisions.
constexpr QuotientRemainder DivideWide(Uint128 numerator, std::uint64_t divisor) {
  constexpr std::uint64_t kBase = std::uint64_t(1) << 32;
  const std::uint64_t divisorHigh = divisor >> 32, divisorLow = divisor & 0xFFFFFFFFu;
  const std::uint64_t numeratorDigits[2] = {numerator.lo >> 32, numerator.lo & 0xFFFFFFFFu};

  // Each round divides the 96-bit partial remainder `top` (64 bits) and
  // `digit` (32 bits) by the divisor: a first guess from the divisor's high
  // half, off by at most 2, then corrected.
  std::uint64_t top = numerator.hi;
  std::uint64_t quotient = 0;
  for (const std::uint64_t digit : numeratorDigits) {
    std::uint64_t q = top / divisorHigh;
    std::uint64_t rest = top - q * divisorHigh;
    while (q >= kBase || q * divisorLow > ((rest << 32) | digit)) {
      --q;
      rest += divisorHigh;
      if (rest >= kBase) break;
    }
    top = ((top << 32) | digit) - q * divisor;  // modulo 2^64: the true value fits
    quotient = (quotient << 32) | q;
  }
  return QuotientRemainder{quotient, top};
}

}  // namespace quelvar
