// The two-decimal velocity format of the frame texts, and the exact decimal
// digits it starts from.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "sim/DecimalDigits.h"
#include "sim/FixedFormat.h"
#include "sim/Frame.h"
#include "tests/core/ReferenceModel.h"
#include "tests/core/RowName.h"

using quelvar::Extended;
using quelvar::fixed;
using quelvar::VelocityText;

namespace {

// An Extended holding exactly mantissa * 2^exponent, whichever type it is.
[[maybe_unused]] quelvar::SoftExtended As(const quelvar::SoftExtended& x, quelvar::SoftExtended) {
  return x;
}
#if LDBL_MANT_DIG == 64
[[maybe_unused]] long double As(const quelvar::SoftExtended& x, long double) {
  const quelvar::ExtendedFields fields = x.Fields();
  const long double magnitude = std::ldexp(static_cast<long double>(fields.mantissa), fields.exponent);
  return fields.negative ? -magnitude : magnitude;
}
#endif
Extended Exactly(std::uint64_t mantissa, int exponent) {
  return As(quelvar::SoftExtended::FromFields(false, mantissa, exponent), Extended());
}

struct FormatRow {
  const char* name;
  Extended value;
  const char* expected;
  const char* separator = ".";
};

class Format : public testing::TestWithParam<FormatRow> {};

TEST_P(Format, GivesTwoDecimals) {
  EXPECT_EQ(fixed(GetParam().value, GetParam().separator), GetParam().expected);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// 0.125 less 1e-20 and less 1e-17 as a long double literal has them: 1 and
// 1476 units of the last place below. The first still reads
// 0.125000000000000000 at 18 digits.
const Extended kEighthLessTiny = Exactly(~std::uint64_t(0), -67);
const Extended kEighthLessSmall = Exactly(~std::uint64_t(0) - 1475, -67);
// 0.005 in Extended less a unit of its last place: 0.00499999999999999999947
// reads 0.00500000000000000000 at 18 digits.
const Extended kFiveThousandthsLessTiny = Extended(5) / 1000 - Exactly(1, -71);

INSTANTIATE_TEST_SUITE_P(
    Fixed, Format,
    testing::Values(
        FormatRow{"WholeNumber", 4, "4.00"}, FormatRow{"NegativeWholeNumber", -3, "-3.00"},
        FormatRow{"TwoDigits", -14, "-14.00"}, FormatRow{"Zero", 0, "0.00"},
        FormatRow{"NegativeZeroHasNoSign", -0.0, "0.00"},
        FormatRow{"TinyNegativeRoundsToUnsignedZero", Extended(-4) / 1000, "0.00"},
        FormatRow{"MinusFiveThousandthsRoundsAwayFromZero", Extended(-5) / 1000, "-0.01"},
        FormatRow{"ExactHalfRoundsAwayFromZero", 0.125, "0.13"},
        FormatRow{"ExactNegativeHalf", -0.125, "-0.13"}, FormatRow{"OneAndAnEighth", 1.125, "1.13"},
        FormatRow{"Double2_675IsBelowTheHalf", 2.675, "2.67"},
        FormatRow{"Double1_005IsBelowTheHalf", 1.005, "1.00"},
        FormatRow{"Double0_035IsAboveTheHalf", 0.035, "0.04"},
        FormatRow{"BelowAHalfByLessThan18DigitsShow", kEighthLessTiny, "0.13"},
        FormatRow{"BelowAHalfByMoreThan18DigitsShow", kEighthLessSmall, "0.12"},
        FormatRow{"CarryIntoANewDigit", Extended(9995) / 1000, "10.00"},
        FormatRow{"NegativeCarry", Extended(-99999) / 1000, "-100.00"},
        FormatRow{"OneThird", Extended(1) / 3, "0.33"},
        FormatRow{"TwoThirdsNegative", Extended(-2) / 3, "-0.67"},
        FormatRow{"Large", 123456789.125, "123456789.13"},
        FormatRow{"CommaSeparator", -3.5, "-3,50", ","},
        FormatRow{"MultiByteSeparator", 4.25, "4\u066B25", "\u066B"},
        FormatRow{"SubnormalShowsAsZero", -std::numeric_limits<double>::denorm_min(), "0.00"},
        FormatRow{"JustBelowTwoToTheMinus9", Exactly(~std::uint64_t(0), -73), "0.00"},
        FormatRow{"JustBelowFiveThousandthsBy18Digits", kFiveThousandthsLessTiny, "0.01"},
        FormatRow{"NotANumber", kNaN, "NAN"}, FormatRow{"Infinity", kInfinity, "INF"},
        FormatRow{"NegativeInfinity", -kInfinity, "-INF"}),
    RowName());

TEST(Fixed, VelocityQuotientIsExtended) {
  // 3 px/s is 0.075 units: the extended quotient reads 0.0750000000000000000
  // at 18 digits and rounds up, while the double quotient lies below 0.075.
  EXPECT_EQ(VelocityText(1, 3.0, 40, "."), " v1 = 0.08");
  EXPECT_EQ(VelocityText(2, -7.0, 40, ","), " v2 = -0,18");
}

TEST(SignificantDigits, ExactValuesAndTies) {
  struct Row {
    std::uint64_t mantissa;
    int exponent;
    int count;
    const char* digits;
    int decimalExponent;
  };
  const Row rows[] = {
      {0, 0, 5, "00000", 0},
      {1, 0, 3, "100", 0},
      {125, -3, 2, "16", 1},                   // 15.625
      {3, -1, 1, "2", 0},                      // 1.5: tie, to even
      {5, -1, 1, "2", 0},                      // 2.5: tie, to even
      {7, -1, 1, "4", 0},                      // 3.5: tie, to even
      {1234567890123456785ull, 0, 18, "123456789012345678", 18},  // tie, stays even
      {1234567890123456795ull, 0, 18, "123456789012345680", 18},  // tie, rounds up to even
      {1234567890123456786ull, 0, 18, "123456789012345679", 18},
      {9999999999999999995ull, 0, 18, "100000000000000000", 19},  // tie, carry to a new digit
      {1, -26, 18, "149011611938476562", -8},  // 1.490116119384765625e-8: tie, to even
      {1, 100, 6, "126765", 30},               // 1.2676506e30
      {1, -1074, 4, "4941", -324},             // the smallest subnormal double
  };
  for (const Row& r : rows) {
    const quelvar::DecimalDigits result = quelvar::SignificantDigits(r.mantissa, r.exponent, r.count);
    EXPECT_EQ(result.digits, r.digits) << r.mantissa << " * 2^" << r.exponent;
    EXPECT_EQ(result.exponent, r.decimalExponent) << r.mantissa << " * 2^" << r.exponent;
  }
}

#if LDBL_MANT_DIG == 64

// glibc's "%.17Le" of the x87 value's magnitude, split into digits and
// exponent.
quelvar::DecimalDigits PrintfDigits(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
  quelvar::DecimalDigits result;
  const char* p = buffer;
  for (; *p != 'e'; ++p)
    if (*p != '.') result.digits += *p;
  result.exponent = std::atoi(p + 1);
  return result;
}

// Every value's 18 digits against glibc's; stops at the first few misses.
void ExpectDigitsAsPrintf(const std::vector<long double>& values) {
  int misses = 0;
  for (long double value : values) {
    const quelvar::ExtendedFields fields = quelvar::Fields(value);
    const quelvar::DecimalDigits ours = quelvar::SignificantDigits(fields.mantissa, fields.exponent, 18);
    const quelvar::DecimalDigits theirs = PrintfDigits(value);
    if (ours.digits == theirs.digits && ours.exponent == theirs.exponent) continue;
    ADD_FAILURE() << "0x" << std::hex << fields.mantissa << std::dec << " * 2^" << fields.exponent
                  << ": " << ours.digits << "e" << ours.exponent << ", printf " << theirs.digits
                  << "e" << theirs.exponent;
    if (++misses == 5) return;
  }
}

TEST(SignificantDigitsAsPrintf, EveryVelocityQuotientOfTheModelsRuns) {
  // All 21,125 runs, 3000 steps each: every velocity that occurs, over the
  // scale, as the frame's text divides it.
  std::set<double> velocities;
  for (int v1 = quelvar::kMinVelocity; v1 <= quelvar::kMaxVelocity; ++v1)
    for (int v2 = quelvar::kMinVelocity; v2 <= quelvar::kMaxVelocity; ++v2)
      for (int m1 = quelvar::kMinMass; m1 <= quelvar::kMaxMass; ++m1)
        for (int m2 = quelvar::kMinMass; m2 <= quelvar::kMaxMass; ++m2)
          for (int r = 0; r < quelvar::kRestitutionItemCount; ++r) {
            quelvar::SimState s = reference::Started(v1, v2, m1, m2, r);
            velocities.insert({s.v1, s.v2});
            for (int k = 0; k < 3000; ++k) {
              const double v1Before = s.v1, v2Before = s.v2;
              quelvar::Step(s);
              if (s.v1 != v1Before) velocities.insert(s.v1);
              if (s.v2 != v2Before) velocities.insert(s.v2);
            }
          }
  std::vector<long double> quotients;
  for (double v : velocities) quotients.push_back(static_cast<long double>(v) / quelvar::kStartScale);
  ASSERT_GT(quotients.size(), 1000u);
  ExpectDigitsAsPrintf(quotients);
}

TEST(SignificantDigitsAsPrintf, RandomValuesAcrossMagnitudes) {
  std::mt19937_64 random(23);
  std::vector<long double> values;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t mantissa = random() | (std::uint64_t(1) << 63);
    // Mostly the magnitudes a frame shows, some across the x87's range
    // (which take milliseconds each).
    const int exponent = i % 1000 == 0 ? static_cast<int>(random() % 32000) - 16000 - 63
                                     : static_cast<int>(random() % 201) - 100 - 63;
    values.push_back(std::ldexp(static_cast<long double>(mantissa), exponent));
  }
  ExpectDigitsAsPrintf(values);
}

TEST(SignificantDigitsAsPrintf, NearHalfwayCases) {
  // Exact ties at the 18th digit (19-digit integers ending in 5, and
  // m * 2^-k with 19 significant digits), the decimal halfway points
  // d.ddd...5 * 10^k that are not exact, and their neighbours a few units of
  // the 64-bit mantissa away.
  std::mt19937_64 random(29);
  std::vector<long double> centres;
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t tie = (1000000000000000000ull + random() % 8000000000000000000ull) / 10 * 10 + 5;
    centres.push_back(static_cast<long double>(tie));
  }
  for (int k = 1; k <= 80; ++k)
    for (std::uint64_t m : {1ull, 3ull, 5ull, 7ull, 11ull, 13ull, 1001ull})
      centres.push_back(std::ldexp(static_cast<long double>(m), -k));
  for (int i = 0; i < 2000; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%lu.%017lu5e%d", static_cast<unsigned long>(1 + random() % 9),
                  static_cast<unsigned long>(random() % 100000000000000000ull),
                  static_cast<int>(random() % 61) - 30);
    centres.push_back(std::strtold(text, nullptr));
  }
  std::vector<long double> values;
  for (long double centre : centres) {
    long double below = centre, above = centre;
    values.push_back(centre);
    for (int step = 0; step < 3; ++step) {
      below = std::nextafter(below, 0.0L);
      above = std::nextafter(above, std::numeric_limits<long double>::infinity());
      values.push_back(below);
      values.push_back(above);
    }
  }
  ExpectDigitsAsPrintf(values);
}

#endif  // LDBL_MANT_DIG == 64

}  // namespace
