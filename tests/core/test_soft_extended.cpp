// The software extended type, bit for bit against the x87 (on x86) or the
// exact reference (elsewhere): edge operands, then random sweeps.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "sim/Rounding.h"
#include "sim/SoftExtended.h"
#include "tests/core/OracleArithmetic.h"
#include "tests/core/RowName.h"

using oracle::Op;
using oracle::Operand;
using quelvar::SoftExtended;

namespace {

// Checks SoftExtended by sending the same operands through it and through the oracle, then
// comparing both results as text. Operands travel as plain sign, mantissa and exponent fields,
// worth mantissa * 2^exponent, so either side can be built from the same input. A table covers the
// operand pairs where rounding changes direction, and sweeps with fixed seeds cover the space
// between them. Conversions and rounding to integers follow the same pattern, while infinities,
// NaN and huge exponents are held against literal expectations. The tests share no data, but one
// of them changes the floating-point rounding mode and has to put it back.
constexpr std::uint64_t kTop = std::uint64_t(1) << 63;
// The largest 64-bit mantissa: one more unit in its last place carries out to 2^64, which forces
// the exponent up by one.
constexpr std::uint64_t kAllOnes = ~std::uint64_t(0);

// The mantissa need not have its top bit set: Pos(1, -1) is 0.5 and Pos(3, -2) is 0.75.
Operand Pos(std::uint64_t mantissa, int exponent) { return {false, mantissa, exponent}; }
Operand Neg(std::uint64_t mantissa, int exponent) { return {true, mantissa, exponent}; }
Operand Zero(bool negative) { return {negative, 0, 0}; }

// The operand that is exactly this double.
Operand FromDouble(double d) {
  // The fields come from SoftExtended's own conversion, so a row built here tests the operation
  // and not the conversion. FromDoubleAndIntExactly checks the conversion by itself.
  const quelvar::ExtendedFields fields = SoftExtended(d).Fields();
  return {fields.negative, fields.mantissa, fields.exponent};
}

struct OperationCase {
  const char* name;
  Op op;
  Operand a, b;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OperationCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.name; }

class Operation : public testing::TestWithParam<OperationCase> {};

TEST_P(Operation, MatchesOracleBitForBit) {
  const OperationCase& c = GetParam();
  // Text is compared rather than values because == takes +0 and -0 as equal, and the rows on
  // signed zeros need them told apart.
  EXPECT_EQ(oracle::Describe(oracle::Apply(c.op, oracle::Soft(c.a), oracle::Soft(c.b))),
            oracle::Expected(c.op, c.a, c.b))
      << "oracle: " << oracle::kName;
}

// (2^65 - 1) * 2^62 = 145295143558111 * 2^16 * 253921 * 2^46: a product that
// normalizes to 64 ones and then exactly one half.
constexpr std::uint64_t kTieFactorA = 145295143558111ull << 16;
// The odd parts have 48 and 18 bits, so the shifts by 16 and 46 fill each factor to exactly 64
// bits and lose nothing. In the product the 64 kept ones are odd, so the tie rounds up and carries
// to 2^64.
constexpr std::uint64_t kTieFactorB = 253921ull << 46;

const OperationCase kOperationCases[] = {
    // Signed zeros.
    {"PlusZeroPlusMinusZero", Op::kAdd, Zero(false), Zero(true)},
    {"MinusZeroPlusMinusZero", Op::kAdd, Zero(true), Zero(true)},
    {"MinusZeroMinusPlusZero", Op::kSubtract, Zero(true), Zero(false)},
    {"PlusZeroMinusPlusZero", Op::kSubtract, Zero(false), Zero(false)},
    {"MinusZeroPlusNumber", Op::kAdd, Zero(true), Neg(kTop + 5, -3)},
    {"NumberPlusItsNegation", Op::kAdd, Neg(kTop + 5, -3), Pos(kTop + 5, -3)},
    {"NumberMinusItself", Op::kSubtract, Neg(kTop + 5, -3), Neg(kTop + 5, -3)},
    {"ZeroTimesNegative", Op::kMultiply, Zero(false), Neg(kTop, 0)},
    {"MinusZeroTimesNegative", Op::kMultiply, Zero(true), Neg(kTop, 0)},
    {"ZeroOverNegative", Op::kDivide, Zero(false), Neg(3, 7)},
    {"MinusZeroOverPositive", Op::kDivide, Zero(true), Pos(3, 7)},
    {"NegativeTimesNegative", Op::kMultiply, Neg(3, 1), Neg(5, -2)},
    {"NegativeOverPositive", Op::kDivide, Neg(1, 0), Pos(3, 0)},
    // Subnormal doubles.
    {"SmallestSubnormalPlusItself", Op::kAdd, FromDouble(std::numeric_limits<double>::denorm_min()),
     FromDouble(std::numeric_limits<double>::denorm_min())},
    {"LargestSubnormalPlusSmallest", Op::kAdd, FromDouble(DBL_MIN - std::numeric_limits<double>::denorm_min()),
     FromDouble(std::numeric_limits<double>::denorm_min())},
    {"SubnormalTimesHalf", Op::kMultiply, FromDouble(3 * std::numeric_limits<double>::denorm_min()),
     FromDouble(0.5)},
    {"SubnormalOverThree", Op::kDivide, FromDouble(std::numeric_limits<double>::denorm_min()),
     FromDouble(3.0)},
    {"NormalMinusSubnormal", Op::kSubtract, FromDouble(DBL_MIN), FromDouble(std::numeric_limits<double>::denorm_min())},
    // Ties in every operation.
    {"AddTieStaysEven", Op::kAdd, Pos(kTop, 0), Pos(1, -1)},
    {"AddTieRoundsUpToEven", Op::kAdd, Pos(kTop + 1, 0), Pos(1, -1)},
    {"SubtractTieStaysEven", Op::kSubtract, Pos(kTop + 2, 1), Pos(1, -1)},
    {"SubtractTieRoundsDownToEven", Op::kSubtract, Pos(kTop + 1, 1), Pos(1, 0)},
    {"SubtractTieBelowPowerOfTwo", Op::kSubtract, Pos(kTop, 0), Pos(1, -2)},
    {"MultiplyTieStaysEven", Op::kMultiply, Pos((1ull << 32) + 1, 0), Pos((1ull << 32) + 1, 0)},
    {"MultiplyTieRoundsUp", Op::kMultiply, Pos((1ull << 32) + 1, 0), Pos((1ull << 32) + 3, 0)},
    {"MultiplyTieCarriesOutOfTheTop", Op::kMultiply, Pos(kTieFactorA, 0), Pos(kTieFactorB, 0)},
    // Carries out of the top.
    {"AddCarryExact", Op::kAdd, Pos(kAllOnes, 0), Pos(1, 0)},
    {"AddCarryWithTie", Op::kAdd, Pos(kAllOnes, 0), Pos(1, -1)},
    {"AddCarryFromRounding", Op::kAdd, Pos(kAllOnes, 0), Pos(3, -2)},
    {"AddEqualExponentsCarry", Op::kAdd, Pos(kAllOnes, 0), Pos(kAllOnes - 2, 0)},
    {"MultiplyRoundingCarries", Op::kMultiply, Pos(0xdbc8fbbcbde5c099, 0), Pos(0x951752072a61ba27, 0)},
    {"MultiplyAllOnesSquared", Op::kMultiply, Pos(kAllOnes, 0), Neg(kAllOnes, 0)},
    {"DivideJustBelowOne", Op::kDivide, Pos(kAllOnes, 0), Pos(kAllOnes - 1, 1)},
    // Exact cancellation and heavy cancellation.
    {"CancelExactly", Op::kSubtract, Pos(kAllOnes, -70), Pos(kAllOnes, -70)},
    {"CancelToOneBit", Op::kSubtract, Pos(kTop, 1), Pos(kAllOnes, 0)},
    {"CancelAcrossOneBitGap", Op::kAdd, Pos(kTop, 1), Neg(kAllOnes, 0)},
    {"CancelToLowBits", Op::kSubtract, Pos(kTop + 12345, -5), Pos(kTop + 12340, -5)},
    // Huge exponent gaps in addition: the smaller operand is half a unit,
    // just over or under it, or far below, against a mantissa with and
    // without a lower neighbour in the same binade.
    {"Gap63", Op::kAdd, Pos(kAllOnes, 0), Pos(kTop + 1, -63)},
    {"Gap64HalfTie", Op::kAdd, Pos(kTop + 1, 0), Pos(kTop, -64)},
    {"Gap64JustOverHalf", Op::kAdd, Pos(kTop, 0), Pos(kTop + 1, -64)},
    {"Gap65", Op::kAdd, Pos(kTop + 1, 0), Pos(kAllOnes, -65)},
    {"Gap65Subtract", Op::kSubtract, Pos(kTop, 0), Pos(kTop + 1, -65)},
    {"Gap66SubtractFromPowerOfTwo", Op::kSubtract, Pos(kTop, 0), Pos(kTop, -66)},
    {"Gap127", Op::kSubtract, Pos(kTop, 0), Pos(kAllOnes, -127)},
    {"Gap128", Op::kAdd, Pos(kAllOnes, 0), Pos(kAllOnes, -128)},
    {"Gap200Subtract", Op::kSubtract, Pos(kTop + 1, 0), Pos(kTop, -200)},
    {"Gap200SubtractFromPowerOfTwo", Op::kSubtract, Pos(kTop, 0), Pos(kTop + 7, -200)},
    {"Gap5000", Op::kAdd, Neg(kTop + 1, 2000), Neg(kAllOnes, -3000)},
    // Division remainders just off the half for small divisors.
    {"DivideByThreeRemainderOne", Op::kDivide, Pos(kTop + 1, 0), Pos(3, 0)},
    {"DivideByThreeRemainderTwo", Op::kDivide, Pos(kTop + 2, 0), Pos(3, 0)},
    {"DivideBySevenLarger", Op::kDivide, Pos(kAllOnes, 0), Pos(7, 60)},
    {"DivideByPowerOfTwo", Op::kDivide, Neg(kAllOnes, 0), Pos(1, -40)},
    {"DivideEqualMantissas", Op::kDivide, Pos(kAllOnes, 3), Pos(kAllOnes, -3)},
    // The model's own kinds of operands.
    {"VelocityOverScale", Op::kDivide, FromDouble(73.0), Pos(40, 0)},
    {"StepTimesVelocity", Op::kMultiply, FromDouble(0.033334), FromDouble(-240.0)},
    {"PositionPlusStep", Op::kAdd, FromDouble(160.0), FromDouble(240.0 * 0.033334)},
};

// Each row becomes a test of its own, so one failing row does not keep the others from running.
INSTANTIATE_TEST_SUITE_P(EdgeOperands, Operation, testing::ValuesIn(kOperationCases), RowName());

// For an odd divisor d, a dividend mantissa n in [2^63, d) whose quotient
// n * 2^64 / d leaves the remainder (d + side) / 2: the closest a quotient
// comes to a half, just above (side 1) or below (side -1). 0 when the
// residue class has no member in that range.
std::uint64_t DividendNearHalf(std::uint64_t d, int side) {
  // Signed, because the coefficients of the Euclidean loop below turn negative. __extension__
  // keeps pedantic builds from warning about the non-standard type.
  __extension__ typedef __int128 i128;
  const exact::u128 power = (exact::u128(1) << 64) % d;  // 2^64 mod d, invertible for odd d
  // Extended Euclid. Throughout the loop oldS * power is congruent to oldR modulo d, and s * power
  // to r. The loop ends with oldR at the greatest common divisor, which is 1 for an odd d, and so
  // oldS is then the inverse of 2^64 modulo d.
  i128 oldR = static_cast<i128>(power), r = d, oldS = 1, s = 0;
  while (r != 0) {
    const i128 q = oldR / r;
    const i128 nextR = oldR - q * r, nextS = oldS - q * s;
    oldR = r;
    r = nextR;
    oldS = s;
    s = nextS;
  }
  // oldS may be negative and % keeps the sign of its left operand, so d is added and the remainder
  // taken again to land in [0, d).
  const exact::u128 inverse = static_cast<exact::u128>((oldS % i128(d) + d) % d);
  // side + 1 is 2 or 0, which keeps the unsigned arithmetic from going below zero. For d = 5, side
  // 1 gives (5 + 2 - 1) / 2 = 3 and side -1 gives (5 + 0 - 1) / 2 = 2, the two integers around
  // 2.5.
  const exact::u128 remainder = (exact::u128(d) + static_cast<exact::u128>(side + 1) - 1) / 2;
  // Solves n * 2^64 = remainder (mod d) for n. Both factors are below d, and so below 2^64, so
  // their product fits in 128 bits.
  const auto n = static_cast<std::uint64_t>(remainder * inverse % d);
  // With n in [2^63, d) the quotient n * 2^64 / d has exactly 64 bits, so the remainder alone
  // decides the rounding. A smaller n would be normalized first and leave a different remainder.
  return n >= kTop ? n : 0;
}

TEST(SoftExtendedDivision, RemaindersOneUnitFromTheHalf) {
  std::mt19937_64 random(17);
  int checked = 0;
  // Counts the dividends found, not the divisors tried, since many divisors have no usable n. Both
  // sides of a divisor run before the count is looked at again, so the loop may end at 401.
  while (checked < 400) {
    // The top bit makes d a full 64-bit mantissa, and the low bit makes it odd, without which 2^64
    // has no inverse modulo d.
    const std::uint64_t d = random() | kTop | 1;
    for (int side : {-1, 1}) {
      const std::uint64_t n = DividendNearHalf(d, side);
      if (n == 0) continue;
      ++checked;
      // The divisor's exponent runs from -20 to 20 and moves only the exponent of the quotient,
      // not its rounding. The cast comes before the subtraction because an unsigned difference
      // would wrap.
      const Operand a = Pos(n, 0), b = Neg(d, static_cast<int>(random() % 41) - 20);
      ASSERT_EQ(oracle::Describe(oracle::Soft(a) / oracle::Soft(b)), oracle::Expected(Op::kDivide, a, b))
          << std::hex << "n = 0x" << n << ", d = 0x" << d << ", side " << std::dec << side;
    }
  }
}

// Random operands built to meet ties and carries often: uniform mantissas,
// sparse ones (a few bits set) and dense ones (a few bits clear), with
// exponent gaps up to about 70 and now and then far beyond.
class OperandSource {
 public:
  // The standard fixes the output of mt19937_64, so a seed gives the same operands on every run
  // and a failure can be repeated.
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  // The top bit is set on every path, so an operand is normalized and never zero.
  std::uint64_t Mantissa() {
    switch (random_() % 3) {
      case 0: return random_() | kTop;
      case 1: {
        std::uint64_t m = kTop;
        // Sets zero to three further bits. Draws may coincide or hit bit 63, which just leaves the
        // mantissa sparser.
        for (int i = random_() % 4; i > 0; --i) m |= std::uint64_t(1) << (random_() % 64);
        return m;
      }
      default: {
        std::uint64_t m = kAllOnes;
        // Modulo 63, not 64, so that bit 63 is never cleared.
        for (int i = random_() % 4; i > 0; --i) m &= ~(std::uint64_t(1) << (random_() % 63));
        return m;
      }
    }
  }

  // The gap is counted from baseExponent, not between two operands: usually -70 to 70, and one
  // time in 16 -200 to 199. Two operands with the same base can thus lie up to 399 apart.
  Operand Next(int baseExponent) {
    const int gap = random_() % 16 == 0 ? static_cast<int>(random_() % 400) - 200
                                        : static_cast<int>(random_() % 141) - 70;
    // Braces evaluate their elements from left to right, so the sign is drawn before the mantissa.
    // As arguments in parentheses the order would be left to the compiler, and the sequence with
    // it.
    return {random_() % 2 == 0, Mantissa(), baseExponent + gap};
  }

  std::uint64_t Bits() { return random_(); }

 private:
  std::mt19937_64 random_;
};

TEST(SoftExtendedSweep, OperationsMatchOracle) {
  for (const Op op : {Op::kAdd, Op::kSubtract, Op::kMultiply, Op::kDivide}) {
    // A fresh source for each operation, so changing the loop for one does not shift the operands
    // of the next.
    OperandSource source(100 + static_cast<int>(op));
    int mismatches = 0;
    // Stops an operation after five mismatches, so a broken one does not flood the log. The
    // failures are non-fatal, and the remaining operations still run.
    for (int i = 0; i < 200000 && mismatches < 5; ++i) {
      // With base -63 and no gap, a normalized mantissa stands for a value in [1, 2).
      const Operand a = source.Next(-63), b = source.Next(-63);
      const std::string got = oracle::Describe(oracle::Apply(op, oracle::Soft(a), oracle::Soft(b)));
      const std::string want = oracle::Expected(op, a, b);
      if (got == want) continue;
      ++mismatches;
      ADD_FAILURE() << "operation " << static_cast<int>(op) << " of " << oracle::Describe(oracle::Soft(a))
                    << " and " << oracle::Describe(oracle::Soft(b)) << ": " << got << ", "
                    << oracle::kName << " " << want;
    }
  }
}

TEST(SoftExtendedSweep, ComparisonsMatchOracle) {
  OperandSource source(7);
  for (int i = 0; i < 100000; ++i) {
    const Operand a = source.Next(0);
    // Equal values and near neighbours as well as unrelated ones.
    Operand b = a;
    // Case 3 leaves b equal to a. In case 1 an all-ones mantissa stays as it is, because adding 1
    // would wrap it to 0 and turn the neighbour into a zero.
    switch (i % 4) {
      case 0: b = source.Next(0); break;
      case 1: b.mantissa += (b.mantissa != kAllOnes ? 1 : 0); break;
      case 2: b.negative = !b.negative; break;
      default: break;
    }
    ASSERT_EQ(oracle::Comparisons(oracle::Soft(a), oracle::Soft(b)), oracle::ExpectedComparisons(a, b))
        << oracle::Describe(oracle::Soft(a)) << " against " << oracle::Describe(oracle::Soft(b));
  }
}

TEST(SoftExtendedConversion, ToDoubleAcrossNormalSubnormalAndOverflow) {
  // Every exponent from beyond double's overflow down to below half its
  // smallest subnormal, with mantissas that tie, just miss a tie, or carry.
  const std::uint64_t mantissas[] = {kTop, kTop | 0x400, kTop | 0xC00, kTop | 0x401, kTop | 0x3FF,
                                     kAllOnes, kAllOnes - 0x400, 0xB504F333F9DE6484};
  OperandSource source(3);
  // A normalized value lies in [2^(exponent + 63), 2^(exponent + 64)). The loop therefore starts
  // at 2^1026 and ends below 2^-1076, under half of the smallest subnormal 2^-1074. At exponent
  // 960 the all-ones mantissa is still below 2^1024 but rounds up to it, and so overflows.
  for (int exponent = 1024 - 63 + 2; exponent >= -1074 - 64 - 2; --exponent) {
    for (int k = 0; k < 12; ++k) {
      // A normal double drops the low 11 bits, whose half is 0x400. So kTop | 0x400 is a tie that
      // stays at the even kTop, kTop | 0xC00 is a tie that rounds up to kTop + 0x1000, and 0x401
      // and 0x3FF fall on either side of a tie. Odd k is negative, and from k = 8 on the mantissas
      // are random.
      const Operand x{k % 2 == 1, k < 8 ? mantissas[k] : source.Mantissa(), exponent};
      const double got = static_cast<double>(oracle::Soft(x));
      const double want = oracle::ExpectedDouble(x);
      // Compares bytes, because a negative value that underflows must give -0, which == would
      // accept as +0.
      ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0)
          << oracle::Describe(oracle::Soft(x)) << " gave " << got << ", " << oracle::kName << " " << want;
    }
  }
}

TEST(SoftExtendedConversion, FromDoubleAndIntExactly) {
  std::vector<double> doubles = {0.0, -0.0, 1.0, -1.5, 0.033334, 160.0, DBL_MAX, -DBL_MIN,
                                 std::numeric_limits<double>::denorm_min(),
                                 -(DBL_MIN - std::numeric_limits<double>::denorm_min()),
                                 3 * std::numeric_limits<double>::denorm_min()};
  OperandSource source(11);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = source.Bits();
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    // Random bit patterns spread over all of double's exponents, but some of them encode
    // infinities or NaN, which InfinitiesAndNaNFollowIeee covers.
    if (std::isfinite(d)) doubles.push_back(d);
  }
  for (double d : doubles) ASSERT_EQ(oracle::Describe(SoftExtended(d)), oracle::ExpectedFromDouble(d)) << d;
  // INT_MIN is here because its magnitude 2^31 does not fit in an int, so negating it as an int
  // would overflow. A double holds any 32-bit int exactly, so the expectation is not rounded.
  for (int i : {0, 1, -1, 40, -240, 27, INT_MAX, INT_MIN, INT_MIN + 1})
    ASSERT_EQ(oracle::Describe(SoftExtended(i)), oracle::ExpectedFromDouble(i)) << i;
}

TEST(SoftExtendedConversion, DoublesRoundTrip) {
  OperandSource source(13);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = source.Bits();
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    // NaN has many bit patterns, so a byte comparison would ask for too much. Infinities stay in
    // and must come back unchanged.
    if (std::isnan(d)) continue;
    const double back = static_cast<double>(SoftExtended(d));
    ASSERT_EQ(std::memcmp(&back, &d, sizeof d), 0) << d;
  }
}

TEST(SoftExtendedRounding, HalfEvenToIntegerMatchesOracle) {
  // Halves, their neighbours one unit of the 64-bit mantissa away, and
  // random values from 2^-70 to 2^40.
  std::vector<Operand> values;
  for (std::uint64_t whole : {0ull, 1ull, 2ull, 3ull, 160ull, 161ull, 1ull << 40}) {
    const Operand half = whole == 0 ? Pos(1, -1) : Pos(2 * whole + 1, -1);
    // The steps need the full-width mantissa. Adding 1 to the raw 321 * 2^-1 for 160.5 would give
    // 161, not its nearest neighbour.
    const quelvar::ExtendedFields fields = oracle::Soft(half).Fields();
    for (int step : {-1, 0, 1}) {
      values.push_back({false, fields.mantissa + step, fields.exponent});
      values.push_back({true, fields.mantissa + step, fields.exponent});
    }
  }
  OperandSource source(19);
  for (int i = 0; i < 50000; ++i) {
    Operand x = source.Next(-63);
    // Replaces the exponent from Next with one from -133 to -23, which gives values from 2^-70 up
    // to just below 2^41.
    x.exponent = -63 - 70 + static_cast<int>(source.Bits() % 111);
    values.push_back(x);
  }
  for (const Operand& x : values)
    ASSERT_EQ(oracle::Soft(x).RoundHalfEvenToInteger(), oracle::ExpectedHalfEven(x))
        << oracle::Describe(oracle::Soft(x));
}

TEST(SoftExtendedRounding, RoundHalfEvenIgnoresTheRoundingMode) {
  // For a double, for Extended (whichever type this build uses), and for
  // the software type in any build.
  const double values[] = {2.5, 3.5, -2.5, -3.5, 0.5, -0.5, 160.5, 161.5, 1e-300, -0.49999999999999994,
                           std::nextafter(160.5, 200.0), std::nextafter(161.5, 0.0), 123456.0};
  // Matches values by index. 160.5 and 161.5 go to the even 160 and 162, but one step inwards from
  // either gives 161. 1e-300 must stay 0 even when the mode rounds upward.
  const int expected[] = {2, 4, -2, -4, 0, 0, 160, 162, 0, 0, 161, 161, 123456};
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    // Without this check, a mode that could not be set would silently repeat the previous one.
    ASSERT_EQ(std::fesetround(mode), 0);
    for (size_t i = 0; i < std::size(values); ++i) {
      EXPECT_EQ(quelvar::RoundHalfEven(values[i]), expected[i]) << values[i] << ", mode " << mode;
      EXPECT_EQ(quelvar::RoundHalfEven(quelvar::Extended(values[i])), expected[i])
          << values[i] << ", mode " << mode;
      EXPECT_EQ(SoftExtended(values[i]).RoundHalfEvenToInteger(), expected[i]) << values[i] << ", mode " << mode;
    }
  }
  // The mode belongs to the thread and outlives the test, so leaving it would change the double
  // arithmetic of later tests. The checks in the loop are non-fatal, so a wrong value still leads
  // here.
  std::fesetround(FE_TONEAREST);
}

TEST(SoftExtendedSpecial, InfinitiesAndNaNFollowIeee) {
  const SoftExtended inf = SoftExtended::Infinity(false), nan = SoftExtended::NaN();
  const SoftExtended one(1), zero(0), minusZero(-0.0);
  struct Row {
    const char* name;
    SoftExtended result;
    const char* expected;
  };
  const Row rows[] = {
      {"inf + 1", inf + one, "+inf"},
      {"inf - inf", inf - inf, "nan"},
      {"-inf - inf", -inf - inf, "-inf"},
      {"inf * -1", inf * -one, "-inf"},
      {"inf * 0", inf * zero, "nan"},
      {"1 / 0", one / zero, "+inf"},
      {"1 / -0", one / minusZero, "-inf"},
      {"0 / 0", zero / zero, "nan"},
      {"-1 / inf", -one / inf, "-0"},
      {"inf / inf", inf / inf, "nan"},
      {"nan + 1", nan + one, "nan"},
      {"double infinity", SoftExtended(-std::numeric_limits<double>::infinity()), "-inf"},
      {"double NaN", SoftExtended(std::numeric_limits<double>::quiet_NaN()), "nan"},
      {"fabs(-inf)", fabs(-inf), "+inf"},
  };
  for (const Row& row : rows) EXPECT_EQ(oracle::Describe(row.result), row.expected) << row.name;
  EXPECT_TRUE(std::isinf(static_cast<double>(-inf)) && static_cast<double>(-inf) < 0);
  EXPECT_TRUE(std::isnan(static_cast<double>(nan)));
  // NaN is unordered even against itself, so of the six comparisons only != holds, the single 1.
  // Zeros of opposite sign are equal, which sets <=, >= and == further down.
  EXPECT_EQ(oracle::Comparisons(nan, one), "000100");
  EXPECT_EQ(oracle::Comparisons(nan, nan), "000100");
  EXPECT_EQ(oracle::Comparisons(-inf, one), "110100");
  EXPECT_EQ(oracle::Comparisons(zero, minusZero), "011010");
}

TEST(SoftExtendedSpecial, ExponentsBeyondTheX87Range) {
  // The exponent is unbounded: no overflow to infinity, no underflow to 0.
  const SoftExtended huge = SoftExtended::FromFields(false, kTop, 20000);
  const SoftExtended tiny = SoftExtended::FromFields(false, kTop, -20000);
  // huge is 2^63 * 2^20000, so its square is 2^126 * 2^40000. With the mantissa brought back to
  // 2^63, the other 63 go into the exponent: 40063.
  EXPECT_EQ(oracle::Describe(huge * huge), "+0x8000000000000000p40063");
  EXPECT_EQ(oracle::Describe(tiny * tiny), "+0x8000000000000000p-39937");
  EXPECT_EQ(oracle::Describe(huge / tiny), "+0x8000000000000000p39937");
  EXPECT_TRUE(std::isinf(static_cast<double>(huge)));
  // -0.0 == 0.0 holds, so this line checks only the magnitude and the next one the sign.
  EXPECT_EQ(static_cast<double>(-tiny), 0.0);
  EXPECT_TRUE(std::signbit(static_cast<double>(-tiny)));
}

}  // namespace
