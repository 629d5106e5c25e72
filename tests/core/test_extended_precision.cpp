// Long runs of the model against an exact reference of its arithmetic, and the
// conservation laws at every impact.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sim/SimState.h"
#include "tests/core/ReferenceModel.h"
#include "tests/core/RowName.h"

using namespace quelvar;

namespace {

// The same step with plain double intermediates: what the model must not do.
void DoubleStep(SimState& s) {
  s.x1 = s.v1 * s.dt + s.x1;
  s.x2 = s.v2 * s.dt + s.x2;
  if (s.r1 + s.x1 >= kRightWall || !(s.x1 - s.r1 > kLeftWall)) {
    s.v1 = -s.v1;
    s.hit = 0;
  }
  if (s.r2 + s.x2 >= kRightWall || !(s.x2 - s.r2 > kLeftWall)) {
    s.v2 = -s.v2;
    s.hit = 0;
  }
  if (s.r1 + s.r2 >= std::fabs(s.x1 - s.x2) && s.hit == 0) {
    s.hit = 1;
    s.v1Before = s.v1;
    s.v1 = ((s.m1 - s.m2 * s.e) * s.v1 + s.m2 * s.v2 * (s.e + 1)) / (s.m1 + s.m2);
    s.v2 = (s.v1Before - s.v2) * s.e + s.v1;
  }
}

struct Parameters {
  int v1, v2, restitution;
};

std::vector<Parameters> ParameterRows() {
  std::vector<Parameters> rows;
  const int velocities[][2] = {{4, -3}, {6, -6}, {1, 0}, {-5, 2}, {3, 5}, {0, -1}, {6, 6}};
  for (const auto& v : velocities)
    for (int r = 0; r < kRestitutionItemCount; ++r) rows.push_back({v[0], v[1], r});
  return rows;
}

// "V4Minus3E0_25" for v 4 -3, e 0.25.
std::string ParametersName(const testing::TestParamInfo<Parameters>& info) {
  std::string e = kRestitutionItems[info.param.restitution];
  for (char& c : e)
    if (c == '.') c = '_';
  return "V" + SignedName(info.param.v1) + SignedName(info.param.v2) + "E" + e;
}

// Relative and absolute parts of the tolerance on the conservation laws,
// in pixels per second: a few roundings of values up to about 800.
constexpr double kRelativeTolerance = 1e-13;
constexpr double kAbsoluteTolerance = 1e-10;

bool Near(double a, double b, double scale) {
  return std::fabs(a - b) <= kAbsoluteTolerance + kRelativeTolerance * scale;
}

class ExtendedPrecision : public testing::TestWithParam<Parameters> {};

TEST_P(ExtendedPrecision, MatchesExactReferenceBitForBit) {
  const Parameters& p = GetParam();
  constexpr int kSteps = 6000;
  for (int m1 = kMinMass; m1 <= kMaxMass; ++m1) {
    for (int m2 = kMinMass; m2 <= kMaxMass; ++m2) {
      SimState model = reference::Started(p.v1, p.v2, m1, m2, p.restitution);
      SimState exact = model;
      for (int k = 1; k <= kSteps; ++k) {
        Step(model);
        reference::Step(exact);
        ASSERT_TRUE(reference::SameTrajectoryState(model, exact))
            << "masses " << m1 << " " << m2 << ", step " << k << ": model "
            << reference::Describe(model) << ", reference " << reference::Describe(exact);
      }
    }
  }
}

TEST_P(ExtendedPrecision, ConservationAtEveryImpact) {
  const Parameters& p = GetParam();
  constexpr int kSteps = 20000;
  int impacts = 0;
  for (int m1 = kMinMass; m1 <= kMaxMass; ++m1) {
    for (int m2 = kMinMass; m2 <= kMaxMass; ++m2) {
      SimState s = reference::Started(p.v1, p.v2, m1, m2, p.restitution);
      for (int k = 1; k <= kSteps; ++k) {
        MoveBalls(s);
        ReflectAtWalls(s);
        const double u1 = s.v1, u2 = s.v2;
        const int latch = s.hit;
        ApplyImpact(s);
        if (latch == 1 || s.hit == 0) continue;
        ++impacts;
        SCOPED_TRACE("masses " + std::to_string(m1) + " " + std::to_string(m2) + ", step " +
                     std::to_string(k));
        const double size = m1 * std::fabs(u1) + m2 * std::fabs(u2);
        ASSERT_TRUE(Near(m1 * s.v1 + m2 * s.v2, m1 * u1 + m2 * u2, size));
        ASSERT_TRUE(Near(s.v2 - s.v1, -s.e * (u2 - u1), std::fabs(u1) + std::fabs(u2)));
        if (s.e == 1.0) {
          const double before = m1 * u1 * u1 + m2 * u2 * u2;
          ASSERT_TRUE(Near(m1 * s.v1 * s.v1 + m2 * s.v2 * s.v2, before, before));
        }
        // Speeds never exceed 20 units: no impact adds kinetic energy.
        ASSERT_TRUE(std::fabs(s.v1) <= 20 * s.scale && std::fabs(s.v2) <= 20 * s.scale);
      }
    }
  }
  if (p.v1 != p.v2) {
    EXPECT_GT(impacts, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, ExtendedPrecision, testing::ValuesIn(ParameterRows()),
                         ParametersName);

TEST(ExtendedPrecisionReference, TellsPlainDoubleApart) {
  // The reference is only worth having if a plain double model fails it:
  // somewhere in these runs the last bits must differ.
  int differing = 0;
  for (int v1 = kMinVelocity; v1 <= kMaxVelocity; ++v1) {
    for (int m2 = kMinMass; m2 <= kMaxMass; ++m2) {
      SimState plain = reference::Started(v1, -3, 2, m2, 3);
      SimState exact = plain;
      for (int k = 0; k < 2000; ++k) {
        DoubleStep(plain);
        reference::Step(exact);
      }
      if (!reference::SameBits(plain.x1, exact.x1) || !reference::SameBits(plain.v1, exact.v1))
        ++differing;
    }
  }
  EXPECT_GT(differing, 0) << "plain double arithmetic gave the reference's bits in every run";
}

}  // namespace
