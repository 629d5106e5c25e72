// The collision model's rules: walls, impact law, latch, rounding, set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sim/SimState.h"
#include "tests/core/RowName.h"

using namespace quelvar;

namespace {

// Two balls placed at rest, touching or not, with the given parameters.
SimState Placed(double x1, double x2, double v1, double v2, int m1 = 1, int m2 = 1,
                double e = 1.0) {
  SimState s;
  InitState(s, 0, 0, 1, 1);
  SetMass1(s, m1);
  SetMass2(s, m2);
  s.e = e;
  s.x1 = x1;
  s.x2 = x2;
  s.v1 = v1;
  s.v2 = v2;
  return s;
}

struct ImpactRow {
  const char* name;
  int m1, m2;
  double e;
  int u1, u2;     // velocity units before
  double w1, w2;  // velocity units after
};

class ImpactLaw : public testing::TestWithParam<ImpactRow> {};

TEST_P(ImpactLaw, GivesVelocitiesAndKeepsMomentum) {
  const ImpactRow& r = GetParam();
  SimState s = Placed(300, 300 + 15 + 15, r.u1 * 40.0, r.u2 * 40.0, r.m1, r.m2, r.e);
  s.r1 = s.r2 = 15;
  Step(s);  // dt is 0: the balls stay touching
  EXPECT_EQ(s.hit, 1);
  EXPECT_EQ(s.v1Before, r.u1 * 40.0);
  EXPECT_EQ(s.v1 / 40, r.w1);
  EXPECT_EQ(s.v2 / 40, r.w2);
  // The momentum is kept and the relative velocity reversed, scaled by e.
  EXPECT_EQ(r.m1 * s.v1 + r.m2 * s.v2, r.m1 * r.u1 * 40.0 + r.m2 * r.u2 * 40.0);
  EXPECT_EQ(s.v2 - s.v1, -r.e * (r.u2 - r.u1) * 40.0);
}

INSTANTIATE_TEST_SUITE_P(
    Model, ImpactLaw,
    testing::Values(
        ImpactRow{"EqualMassesElasticVelocitiesExchanged", 1, 1, 1.0, 4, -3, -3.0, 4.0},
        ImpactRow{"Masses1And5At6AndMinus6", 1, 5, 1.0, 6, -6, -14.0, -2.0},
        ImpactRow{"PlasticCommonVelocity", 2, 3, 0.0, 4, -3, -0.2, -0.2},
        ImpactRow{"Masses3And5At2And0E05", 3, 5, 0.5, 2, 0, 0.125, 1.125},
        ImpactRow{"BallAtRestStruckEqualMasses", 1, 1, 1.0, 3, 0, 0.0, 3.0},
        ImpactRow{"E075Masses4And2", 4, 2, 0.75, 5, -1, 1.5, 6.0}),
    RowName());

struct WallRow {
  const char* name;
  double x, v;
  bool reflected;
};

class WallContact : public testing::TestWithParam<WallRow> {};

TEST_P(WallContact, ReflectsEitherBall) {
  const WallRow& r = GetParam();
  for (int ball : {1, 2}) {
    // The other ball stands far off at the other end.
    SimState s = ball == 1 ? Placed(r.x, r.x < 300 ? 500 : 100, r.v, 0)
                           : Placed(r.x < 300 ? 500 : 100, r.x, 0, r.v);
    s.hit = 1;
    Step(s);
    const double after = ball == 1 ? s.v1 : s.v2;
    EXPECT_EQ(after, r.reflected ? -r.v : r.v) << "ball " << ball;
    EXPECT_EQ(s.hit, r.reflected ? 0 : 1) << "ball " << ball;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Model, WallContact,
    testing::Values(
        WallRow{"RimExactlyAtTheRightWall", 545.0, 80.0, true},
        WallRow{"RimOneUlpShortOfTheRightWall", std::nextafter(545.0, 0.0), 80.0, false},
        WallRow{"RimExactlyAtTheLeftWall", 55.0, -80.0, true},
        WallRow{"RimOneUlpClearOfTheLeftWall", std::nextafter(55.0, 100.0), -80.0, false},
        WallRow{"PastTheRightWallAlreadyMovingAway", 550.0, -80.0, true},
        WallRow{"PastTheLeftWallAlreadyMovingAway", 30.0, 80.0, true},
        WallRow{"AtRestInsideTheLeftWall", 40.0, 0.0, true},
        WallRow{"MiddleOfTheTrack", 300.0, 80.0, false}),
    RowName());

struct CentreRow {
  const char* name;
  double x;
  int px;
};

class RoundingOfCentres : public testing::TestWithParam<CentreRow> {};

TEST_P(RoundingOfCentres, HalfToEven) {
  const CentreRow& r = GetParam();
  SimState s = Placed(r.x, r.x, 0, 0);
  Step(s);
  EXPECT_EQ(s.px1, r.px);
  EXPECT_EQ(s.px2, r.px);
}

INSTANTIATE_TEST_SUITE_P(
    Model, RoundingOfCentres,
    testing::Values(CentreRow{"TwoAndAHalfToEvenBelow", 2.5, 2},
                    CentreRow{"ThreeAndAHalfToEvenAbove", 3.5, 4},
                    CentreRow{"MinusTwoAndAHalfToEven", -2.5, -2},
                    CentreRow{"At160AndAHalf", 160.5, 160},
                    CentreRow{"At161AndAHalf", 161.5, 162},
                    CentreRow{"JustAboveAHalf", std::nextafter(160.5, 200.0), 161},
                    CentreRow{"JustBelowAHalf", std::nextafter(161.5, 0.0), 161}),
    RowName());

TEST(Model, LatchHoldsWhileBallsOverlap) {
  // Balls that still overlap after an impact are not struck again.
  SimState s = Placed(300, 320, 40, -40);
  StartRun(s);
  Step(s);
  EXPECT_EQ(s.hit, 1);
  EXPECT_EQ(s.v1, -40.0);
  EXPECT_EQ(s.v2, 40.0);
  Step(s);
  EXPECT_LE(std::fabs(s.x1 - s.x2), s.r1 + s.r2);
  EXPECT_EQ(s.v1, -40.0);
  EXPECT_EQ(s.v2, 40.0);
  EXPECT_EQ(s.hit, 1);
}

TEST(Model, WallContactRearmsImpactInSameStep) {
  // Ball 1 in the left wall zone, both balls overlapping, impact latched:
  // the wall reflects ball 1 and clears the latch, and the impact law acts
  // again in the same step, on the reflected velocity.
  SimState s = Placed(50, 70, -40, 0);
  s.hit = 1;
  Step(s);
  EXPECT_EQ(s.hit, 1);
  EXPECT_EQ(s.v1Before, 40.0);  // already reflected when the impact came
  EXPECT_EQ(s.v1, 0.0);
  EXPECT_EQ(s.v2, 40.0);
}

TEST(Model, NoStepMovesBeforeStart) {
  SimState s;
  InitState(s, 6, -6, 5, 5);
  for (int i = 0; i < 1000; ++i) Step(s);
  EXPECT_EQ(s.x1, 160.0);
  EXPECT_EQ(s.x2, 400.0);
  EXPECT_EQ(s.px1, 160);
  EXPECT_EQ(s.px2, 400);
  EXPECT_EQ(s.v1, 240.0);
  EXPECT_EQ(s.v2, -240.0);
  EXPECT_EQ(s.hit, 0);

  // After Restart the balls stand still again, even after a run.
  StartRun(s);
  for (int i = 0; i < 50; ++i) Step(s);
  RestartState(s, 2, 3, 1, 1);
  for (int i = 0; i < 10; ++i) Step(s);
  EXPECT_EQ(s.dt, 0.0);
  EXPECT_EQ(s.x1, 160.0);
  EXPECT_EQ(s.x2, 400.0);
}

TEST(Model, ControlsSetTheirFields) {
  SimState s;
  InitState(s, 4, -3, 1, 1);
  EXPECT_EQ(s.scale, 40);
  EXPECT_EQ(s.v1, 160.0);
  EXPECT_EQ(s.v2, -120.0);
  EXPECT_EQ(s.r1, 15);
  EXPECT_EQ(s.r2, 15);
  EXPECT_EQ(s.e, 1.0);
  EXPECT_EQ(s.dt, 0.0);
  SetVelocity1(s, -6);
  SetVelocity2(s, 0);
  SetMass1(s, 5);
  SetMass2(s, 2);
  EXPECT_EQ(s.v1, -240.0);
  EXPECT_EQ(s.v2, 0.0);
  EXPECT_EQ(s.m1, 5);
  EXPECT_EQ(s.r1, 27);
  EXPECT_EQ(s.m2, 2);
  EXPECT_EQ(s.r2, 18);
  StartRun(s);
  EXPECT_EQ(s.dt, 0.033334);
}

struct RestitutionRow {
  const char* name;
  int index;
  double expected;  // starting from e = 0.5
};

class RestitutionIgnoresIndexThatSelectsNoItem : public testing::TestWithParam<RestitutionRow> {};

TEST_P(RestitutionIgnoresIndexThatSelectsNoItem, SetsOrKeepsE) {
  const RestitutionRow& r = GetParam();
  SimState s;
  SetRestitution(s, 2);
  SetRestitution(s, r.index);
  EXPECT_EQ(s.e, r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Model, RestitutionIgnoresIndexThatSelectsNoItem,
    testing::Values(RestitutionRow{"Item0", 0, 0.0}, RestitutionRow{"Item1", 1, 0.25},
                    RestitutionRow{"Item3", 3, 0.75}, RestitutionRow{"Item4", 4, 1.0},
                    RestitutionRow{"NoItemSelected", -1, 0.5},
                    RestitutionRow{"PastTheLastItem", 5, 0.5}),
    RowName());

TEST(Model, RestartKeepsRadiiMatchingMasses) {
  SimState s;
  InitState(s, 4, -3, 1, 1);
  SetMass1(s, 4);
  SetMass2(s, 3);
  SetRestitution(s, 2);
  StartRun(s);
  RestartState(s, 1, 2, 5, 3);
  EXPECT_EQ(s.m1, 5);
  EXPECT_EQ(s.r1, 27);  // 3 x 5 + 12, as the mass track bar sets it
  EXPECT_EQ(s.m2, 3);
  EXPECT_EQ(s.r2, 21);  // untouched, and it matches m2
  EXPECT_EQ(s.e, 0.5);  // left to the restitution control
  EXPECT_EQ(s.v1, 40.0);
  EXPECT_EQ(s.v2, 80.0);
  EXPECT_EQ(s.hit, 0);
}

TEST(Model, PlasticImpactStopsEqualMassesAtTheWall) {
  // Equal masses, e = 0: they move on together to the right wall; there the
  // wall re-arms the impact and both come to rest for good.
  SimState s;
  InitState(s, 4, -3, 1, 1);
  SetRestitution(s, 0);
  StartRun(s);
  for (int i = 0; i < 2000; ++i) Step(s);
  EXPECT_EQ(s.v1, 0.0);
  EXPECT_EQ(s.v2, 0.0);
  const SimState settled = s;
  for (int i = 0; i < 100; ++i) Step(s);
  EXPECT_EQ(s.x1, settled.x1);
  EXPECT_EQ(s.x2, settled.x2);
  EXPECT_GE(s.x2 + s.r2, kRightWall);
}

TEST(Model, PlasticImpactDampsUnequalMassesFivefoldAtTheWall) {
  // Masses 2 and 3, e = 0: ball 1 catches ball 2, they move on together, and
  // ball 2 reaches the right wall. From then on ball 2 stays in the wall
  // zone: each step reflects it and applies the impact law again, so the
  // common velocity shrinks fivefold and changes sign at every step.
  SimState s;
  InitState(s, 6, 1, 2, 3);
  SetRestitution(s, 0);
  StartRun(s);
  int steps = 0;
  while (s.x2 + s.r2 < kRightWall && ++steps < 1000) Step(s);
  ASSERT_LT(steps, 1000);
  EXPECT_EQ(s.v1, -24.0);  // common velocity 3 units, reflected and damped
  EXPECT_EQ(s.v2, s.v1);
  for (int i = 0; i < 20; ++i) {
    const double v = s.v1;
    Step(s);
    EXPECT_LE(std::fabs(s.v1 + v / 5), 1e-15 * std::fabs(v)) << "step " << i;
    EXPECT_EQ(s.v2, s.v1);
  }
}

}  // namespace
