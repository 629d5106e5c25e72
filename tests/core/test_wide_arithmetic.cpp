// The portable 128-bit building blocks against the compiler's own 128-bit
// integers.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "sim/WideArithmetic.h"
#include "tests/core/RowName.h"
#include "tests/support/ExactReference.h"

using quelvar::Uint128;
using exact::u128;

namespace {

// Checks the 128-bit helpers, which work on pairs of 64-bit words, against the compiler's unsigned
// __int128. Join widens the high word before shifting it and so turns a pair into one integer that
// can be compared directly. Bit counts and shifts are tried at every position, while products and
// quotients use boundary values and random ones from fixed seeds. A few products are also written
// out as literals and checked word by word.
u128 Join(Uint128 x) { return (u128(x.hi) << 64) | x.lo; }

std::vector<std::uint64_t> Samples() {
  std::vector<std::uint64_t> values = {0, 1, 2, 3, 0xFFFFFFFF, 0x100000000, 0x100000001,
                                       ~std::uint64_t(0), ~std::uint64_t(0) - 1, std::uint64_t(1) << 63,
                                       (std::uint64_t(1) << 63) + 1, 0xFFFFFFFF00000000, 0x80000000FFFFFFFF};
  std::mt19937_64 random(1);
  // The random shift varies the length of the values. Without it nearly all of them would fill the
  // top few bits.
  for (int i = 0; i < 2000; ++i) values.push_back(random() >> (random() % 64));
  return values;
}

TEST(WideArithmetic, CountLeadingZerosOfEveryBitPosition) {
  // Zero has no set bit, so the loop below cannot reach it, and the answer is the full width.
  EXPECT_EQ(quelvar::CountLeadingZerosPortable(0), 64);
  EXPECT_EQ(quelvar::CountLeadingZeros(0), 64);
  for (int bit = 0; bit < 64; ++bit) {
    const std::uint64_t lowest = std::uint64_t(1) << bit;
    // A lone bit, all bits up to it, and it with its lower neighbour: for bit 5 these are 32, 63
    // and 48, each with 58 leading zeros. Lower bits must not change the count.
    for (std::uint64_t x : {lowest, lowest | (lowest - 1), lowest | (lowest >> 1)}) {
      EXPECT_EQ(quelvar::CountLeadingZerosPortable(x), 63 - bit) << x;
      EXPECT_EQ(quelvar::CountLeadingZeros(x), 63 - bit) << x;
    }
  }
}

// Both the portable product and the one the build uses (the compiler's
// 128-bit integers where it has them).
TEST(WideArithmetic, MultiplyIsExact) {
  const std::vector<std::uint64_t> values = Samples();
  for (size_t i = 0; i < values.size(); ++i) {
    // Starting at i includes every square, and the step of 7 keeps the run to roughly 290,000
    // pairs.
    for (size_t j = i; j < values.size(); j += 7) {
      // One factor is widened first, otherwise the product would be cut to 64 bits before the
      // comparison.
      const u128 expected = u128(values[i]) * values[j];
      ASSERT_TRUE(Join(quelvar::MultiplyWidePortable(values[i], values[j])) == expected)
          << values[i] << " * " << values[j];
      ASSERT_TRUE(Join(quelvar::MultiplyWide(values[i], values[j])) == expected)
          << values[i] << " * " << values[j];
    }
  }
}

struct ProductCase {
  const char* name;
  std::uint64_t a, b;
  Uint128 product;
};

class KnownProductTest : public ::testing::TestWithParam<ProductCase> {};

TEST_P(KnownProductTest, IsExact) {
  const ProductCase& test = GetParam();
  // The list compiles only while both functions have the same signature.
  for (const auto multiply : {quelvar::MultiplyWidePortable, quelvar::MultiplyWide}) {
    const Uint128 product = multiply(test.a, test.b);
    EXPECT_EQ(product.hi, test.product.hi);
    EXPECT_EQ(product.lo, test.product.lo);
    EXPECT_TRUE(multiply(test.b, test.a) == product);
  }
}

constexpr std::uint64_t kMax = ~std::uint64_t(0);
// Products are given as high word, then low word. (2^32 - 1)^2 just fits in the low word, while
// 2^32 * 2^32 = 2^64 leaves it empty and puts 1 in the high one. The largest, (2^64 - 1)^2 = 2^128
// - 2^65 + 1, has 2^64 - 2 above and 1 below.
INSTANTIATE_TEST_SUITE_P(
    WideArithmetic, KnownProductTest,
    ::testing::Values(ProductCase{"Zero", 0, kMax, {0, 0}},
                      ProductCase{"One", 1, kMax, {0, kMax}},
                      ProductCase{"CarryIntoHigh", std::uint64_t{1} << 32, std::uint64_t{1} << 32, {1, 0}},
                      ProductCase{"Largest32Bit", 0xFFFFFFFF, 0xFFFFFFFF, {0, 0xFFFFFFFE00000001}},
                      ProductCase{"Largest", kMax, kMax, {kMax - 1, 1}},
                      ProductCase{"Mixed", 0x123456789ABCDEF0, 0x0FEDCBA987654321,
                                  {0x0121FA00AD77D742, 0x2236D88FE5618CF0}}),
    RowName());

TEST(WideArithmetic, ComparesHighWordFirst) {
  EXPECT_TRUE((Uint128{1, 0}) <= (Uint128{1, 0}));
  // The low words alone would order this pair the other way round. They count only when the high
  // words are equal, as in the {2, 1} and {2, 0} pair.
  EXPECT_TRUE((Uint128{0, kMax}) <= (Uint128{1, 0}));
  EXPECT_FALSE((Uint128{1, 0}) <= (Uint128{0, kMax}));
  EXPECT_FALSE((Uint128{2, 1}) <= (Uint128{2, 0}));
  EXPECT_TRUE((Uint128{2, 1}) == (Uint128{2, 1}));
  EXPECT_FALSE((Uint128{2, 1}) == (Uint128{1, 1}));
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
    // Each high half is below d, which keeps the quotient within 64 bits: a high half equal to d
    // would already make it 2^64 or more.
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
  // Shifts of 0 and 64 are the delicate ones, since shifting a 64-bit word by its full width is
  // undefined in C++. The loop stops at 127 because a shift by 128 is undefined for the reference
  // too.
  for (int bits = 0; bits < 128; ++bits)
    ASSERT_TRUE(Join(quelvar::ShiftLeft(x, bits)) == Join(x) << bits) << bits;
}

}  // namespace
