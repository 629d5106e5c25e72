// The portable 128-bit building blocks against the compiler's own 128-bit
// integers.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sim/WideArithmetic.h"
#include "tests/support/SoftExtended.h"

using quelvar::Uint128;
using soft::u128;

namespace {

u128 Join(Uint128 x) { return (u128(x.hi) << 64) | x.lo; }

std::vector<std::uint64_t> Samples() {
  std::vector<std::uint64_t> values = {0, 1, 2, 3, 0xFFFFFFFF, 0x100000000, 0x100000001,
                                       ~std::uint64_t(0), ~std::uint64_t(0) - 1, std::uint64_t(1) << 63,
                                       (std::uint64_t(1) << 63) + 1, 0xFFFFFFFF00000000, 0x80000000FFFFFFFF};
  std::mt19937_64 random(1);
  for (int i = 0; i < 2000; ++i) values.push_back(random() >> (random() % 64));
  return values;
}

TEST(WideArithmetic, CountLeadingZerosOfEveryBitPosition) {
  EXPECT_EQ(quelvar::CountLeadingZerosPortable(0), 64);
  EXPECT_EQ(quelvar::CountLeadingZeros(0), 64);
  for (int bit = 0; bit < 64; ++bit) {
    const std::uint64_t lowest = std::uint64_t(1) << bit;
    for (std::uint64_t x : {lowest, lowest | (lowest - 1), lowest | (lowest >> 1)}) {
      EXPECT_EQ(quelvar::CountLeadingZerosPortable(x), 63 - bit) << x;
      EXPECT_EQ(quelvar::CountLeadingZeros(x), 63 - bit) << x;
    }
  }
}

TEST(WideArithmetic, MultiplyIsExact) {
  const std::vector<std::uint64_t> values = Samples();
  for (size_t i = 0; i < values.size(); ++i) {
    for (size_t j = i; j < values.size(); j += 7) {
      ASSERT_TRUE(Join(quelvar::MultiplyWide(values[i], values[j])) == u128(values[i]) * values[j])
          << values[i] << " * " << values[j];
    }
  }
}

TEST(WideArithmetic, DivideGivesQuotientAndRemainder) {
  // Divisors with the top bit set; numerators with a high half below the
  // divisor, at its limits and in between. Near-limit cases are where the
  // first quotient digit guess needs its corrections.
  std::mt19937_64 random(2);
  std::vector<std::uint64_t> divisors = {std::uint64_t(1) << 63, ~std::uint64_t(0), 0x8000000080000000,
                                         0xFFFFFFFF00000000, 0x80000000FFFFFFFF};
  for (int i = 0; i < 300; ++i) divisors.push_back(random() | (std::uint64_t(1) << 63));
  for (const std::uint64_t d : divisors) {
    const std::uint64_t highs[] = {0, 1, d - 1, d >> 1, d - (d >> 32), random() % d};
    const std::uint64_t lows[] = {0, ~std::uint64_t(0), 0xFFFFFFFF, random()};
    for (const std::uint64_t hi : highs) {
      for (const std::uint64_t lo : lows) {
        const u128 n = (u128(hi) << 64) | lo;
        const quelvar::QuotientRemainder result = quelvar::DivideWide(Uint128{hi, lo}, d);
        ASSERT_TRUE(result.quotient == n / d && result.remainder == n % d)
            << std::hex << hi << ":" << lo << " / " << d;
      }
    }
  }
}

TEST(WideArithmetic, ShiftLeftAcrossTheHalves) {
  const Uint128 x{0x0123456789ABCDEF, 0xFEDCBA9876543210};
  for (int bits = 0; bits < 128; ++bits)
    ASSERT_TRUE(Join(quelvar::ShiftLeft(x, bits)) == Join(x) << bits) << bits;
}

}  // namespace
