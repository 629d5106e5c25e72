// The lesson's numbers against known physics: impacts, wall bounces, the
// impact table, and what a run is.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "lesson/ImpactTable.h"
#include "lesson/Lesson.h"
#include "lesson/NumberText.h"
#include "tests/core/LessonWindow.h"

using namespace quelvar;

namespace {

// Momentum and energy are each rounded once from 64-bit-mantissa sums; two
// of them that the physics makes equal agree to a few units of the last
// place of their inputs' size.
constexpr double kRelativeTolerance = 1e-13;

double Tolerance(double size) { return kRelativeTolerance * (1 + std::fabs(size)); }

template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

double Units(double pixelsPerSecond) { return pixelsPerSecond / 40; }

// The kinetic energy an impact takes away: (1 − e²)·m1·m2/(m1 + m2)·(v1 − v2)²/2,
// divided last so that an exact result comes out exact.
double ExpectedLoss(double e, int m1, int m2, double u1, double u2) {
  return (1 - e * e) * m1 * m2 * (u1 - u2) * (u1 - u2) / 2 / (m1 + m2);
}

// An optional number, or NaN when there is none (gtest prints it).
double Cell(const std::optional<double>& value) { return value.value_or(std::nan("")); }

struct KnownImpact {
  const char* name;
  RunSettings settings;
  double w1, w2;  // velocity units after the first impact
  bool exact;     // every value a short binary fraction: no rounding anywhere
};

class FirstImpact : public testing::TestWithParam<KnownImpact> {};

TEST_P(FirstImpact, GivesTheVelocitiesMomentumAndEnergyOfTheLaw) {
  const KnownImpact& k = GetParam();
  LessonWindow window;
  RunFor(window, k.settings, 200);
  ASSERT_FALSE(window.lesson.Impacts().empty());
  const ImpactRow& row = window.lesson.Impacts().front();
  const RunSettings& r = k.settings;
  const double e = r.restitutionIndex * 0.25;

  // Before: the velocities set on the track bars (no wall in between).
  EXPECT_EQ(Units(row.v1Before), r.v1);
  EXPECT_EQ(Units(row.v2Before), r.v2);
  EXPECT_NEAR(Units(row.v1After), k.w1, Tolerance(k.w1));
  EXPECT_NEAR(Units(row.v2After), k.w2, Tolerance(k.w2));
  EXPECT_EQ(row.pBefore, r.m1 * r.v1 + r.m2 * r.v2);
  EXPECT_NEAR(row.pAfter, row.pBefore, Tolerance(row.pBefore));
  const double loss = ExpectedLoss(e, r.m1, r.m2, r.v1, r.v2);
  EXPECT_NEAR(row.keBefore - row.keAfter, loss, Tolerance(row.keBefore));
  ASSERT_TRUE(row.eMeasured.has_value());
  EXPECT_NEAR(*row.eMeasured, e, Tolerance(1));
  ASSERT_TRUE(row.keLostPercent.has_value());
  EXPECT_NEAR(*row.keLostPercent, loss / row.keBefore * 100, Tolerance(100));
  if (k.exact) {
    EXPECT_EQ(Units(row.v1After), k.w1);
    EXPECT_EQ(Units(row.v2After), k.w2);
    EXPECT_EQ(row.pAfter, row.pBefore);
    EXPECT_EQ(row.keBefore - row.keAfter, loss);
    EXPECT_EQ(*row.eMeasured, e);
  }
  // The row's step is the frame in which the balls were seen to exchange
  // momentum, and its time is that step's.
  EXPECT_DOUBLE_EQ(window.lesson.Values(row.step).v1, Units(row.v1After));
  EXPECT_EQ(window.lesson.Values(row.step - 1).v1, r.v1);
  EXPECT_EQ(row.t, row.step * kRunTimeStep);
}

INSTANTIATE_TEST_SUITE_P(
    Lesson, FirstImpact,
    testing::Values(
        KnownImpact{"EqualMassesElasticExchangeVelocities", {"", 4, -3, 1, 1, 4}, -3, 4, true},
        KnownImpact{"EqualMassesPlasticMoveOnTogether", {"", 4, -3, 1, 1, 0}, 0.5, 0.5, true},
        KnownImpact{"Masses1And5Elastic", {"", 6, -6, 1, 5, 4}, -14, -2, true},
        KnownImpact{"BallAtRestHitThreeQuarters", {"", 5, 0, 3, 2, 3}, 1.5, 5.25, true},
        KnownImpact{"Masses2And3Half", {"", 4, -3, 2, 3, 2}, -2.3, 1.2, false},
        KnownImpact{"Masses4And1QuarterCatchingUp", {"", 6, 1, 4, 1, 1}, 4.75, 6, true}),
    RowName<KnownImpact>);

// Runs long enough for many bounces and impacts, all e.
const RunSettings kLongRuns[] = {
    {"Design", 4, -3, 1, 1, 4},          {"Masses1And5", 6, -6, 1, 5, 4},
    {"Masses5And1Plastic", 6, 3, 5, 1, 0}, {"Masses2And3PlasticApart", -4, 5, 2, 3, 0},
    {"Masses3And4Quarter", -5, 2, 3, 4, 1}, {"Masses4And4Half", 6, 6, 4, 4, 2},
    {"Masses5And4ThreeQuarters", 6, 6, 5, 4, 3}, {"Masses1And2ThreeQuarters", 3, 3, 1, 2, 3},
    {"Masses2And1Elastic", -6, 6, 2, 1, 4}, {"BallAtRest", 0, -5, 3, 3, 2},
};

class LongRun : public testing::TestWithParam<RunSettings> {};

TEST_P(LongRun, EveryImpactKeepsMomentumAndEveryBounceChangesItByTwiceMv) {
  const RunSettings& r = GetParam();
  const double e = r.restitutionIndex * 0.25;
  LessonWindow window;
  RunFor(window, r, 20000);
  const Lesson& lesson = window.lesson;
  ASSERT_FALSE(lesson.Impacts().empty());

  for (const ImpactRow& row : lesson.Impacts()) {
    SCOPED_TRACE("impact at step " + std::to_string(row.step));
    EXPECT_NEAR(row.pAfter, row.pBefore, Tolerance(r.m1 * 6 + r.m2 * 6));
    ASSERT_TRUE(row.eMeasured.has_value());
    EXPECT_NEAR(*row.eMeasured, e, 1e-9);
    EXPECT_NEAR(row.keBefore - row.keAfter,
                ExpectedLoss(e, r.m1, r.m2, Units(row.v1Before), Units(row.v2Before)),
                Tolerance(row.keBefore));
  }

  // Steps in which a wall bounce changed one ball's velocity and nothing
  // changed the other's: Δp = −2·m·v, the kinetic energy stays.
  int bounces = 0;
  for (const LessonEvent& event : lesson.Events()) {
    if (event.kind == LessonEventKind::kImpact) continue;
    const bool ball1 = event.kind == LessonEventKind::kWallBounce1;
    const StepValues before = lesson.Values(event.step - 1), after = lesson.Values(event.step);
    if ((ball1 ? after.v2 : after.v1) != (ball1 ? before.v2 : before.v1)) continue;
    SCOPED_TRACE("wall bounce at step " + std::to_string(event.step));
    const double mv = ball1 ? r.m1 * before.v1 : r.m2 * before.v2;
    EXPECT_NEAR(after.p - before.p, -2 * mv, Tolerance(r.m1 * 6 + r.m2 * 6));
    EXPECT_EQ(ball1 ? after.v1 : after.v2, -(ball1 ? before.v1 : before.v2));
    EXPECT_EQ(after.ke, before.ke);
    ++bounces;
  }
  EXPECT_GT(bounces, 0);
}

INSTANTIATE_TEST_SUITE_P(Lesson, LongRun, testing::ValuesIn(kLongRuns), RowName<RunSettings>);

TEST(LessonEvents, PlasticEqualMassesStopAtTheWallForGood) {
  // They meet at step 23 and move on at 0.5 units together; ball 2 reaches
  // the right wall, is reflected and meets ball 1 in the same step: both
  // stop. From then on the model reflects and collides zero velocities on
  // every step, which is no event.
  LessonWindow window;
  RunFor(window, {"", 4, -3, 1, 1, 0}, 3000);
  const Lesson& lesson = window.lesson;
  ASSERT_EQ(lesson.Impacts().size(), 2u);
  const ImpactRow& atWall = lesson.Impacts()[1];
  EXPECT_EQ(Units(atWall.v1Before), 0.5);
  EXPECT_EQ(Units(atWall.v2Before), -0.5);  // as the wall left it
  EXPECT_EQ(atWall.v1After, 0.0);
  EXPECT_EQ(atWall.v2After, 0.0);
  EXPECT_EQ(atWall.pBefore, 0.0);
  EXPECT_EQ(Cell(atWall.keLostPercent), 100.0);
  EXPECT_EQ(Cell(atWall.eMeasured), 0.0);

  // The wall bounce of that step comes before its impact; nothing after.
  const auto& events = lesson.Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.back().step, atWall.step);
  EXPECT_EQ(events.back().kind, LessonEventKind::kImpact);
  EXPECT_EQ(events[events.size() - 2].step, atWall.step);
  EXPECT_EQ(events[events.size() - 2].kind, LessonEventKind::kWallBounce2);
  EXPECT_EQ(lesson.Values(lesson.LastStep()).ke, 0.0);
}

TEST(LessonEvents, BallsRestingAgainstAWallStopMakingEvents) {
  // Against a wall the model reflects the ball there and applies the
  // impact law on every step: with masses 2 and 3 the velocities shrink
  // fivefold a step; with masses 5 and 1 they end on the smallest
  // subnormal double and go on being reflected and collided for ever.
  // Only what changes the momentum shown counts.
  for (const RunSettings& r : {RunSettings{"", 4, -3, 2, 3, 0}, RunSettings{"", 6, 3, 5, 1, 0}}) {
    SCOPED_TRACE(std::to_string(r.m1) + " and " + std::to_string(r.m2));
    LessonWindow window;
    RunFor(window, r, 20000);
    const Lesson& lesson = window.lesson;
    ASSERT_GE(lesson.Impacts().size(), 2u);
    ASSERT_LT(lesson.Impacts().size(), 30u);
    EXPECT_LT(lesson.Events().back().step, 2000);
  }
  // Masses 2 and 3: each counted step at the wall shrinks the velocities
  // fivefold.
  LessonWindow window;
  RunFor(window, {"", 4, -3, 2, 3, 0}, 2000);
  const auto& rows = window.lesson.Impacts();
  ASSERT_EQ(rows.size(), 4u);
  for (std::size_t i = 2; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].step, rows[i - 1].step + 1);
    EXPECT_NEAR(rows[i].v1After * 5, rows[i - 1].v1After, 1e-12);
  }
}

TEST(LessonEvents, ImpactAfterAWallInTheSameStepReceivesTheReflectedVelocity) {
  // Balls moving on together after an e = 0 impact reach a wall: the wall
  // reflects the leading ball and the impact law acts in the same step.
  int checked = 0;
  for (const RunSettings& r : {RunSettings{"", 4, -3, 1, 1, 0}, RunSettings{"", 4, -3, 2, 3, 0},
                               RunSettings{"", 6, 3, 5, 1, 0}}) {
    LessonWindow window;
    RunFor(window, r, 3000);
    const Lesson& lesson = window.lesson;
    for (const ImpactRow& row : lesson.Impacts()) {
      bool wall1 = false, wall2 = false;
      for (const LessonEvent& event : lesson.Events()) {
        if (event.step != row.step) continue;
        wall1 |= event.kind == LessonEventKind::kWallBounce1;
        wall2 |= event.kind == LessonEventKind::kWallBounce2;
      }
      if (!wall1 && !wall2) continue;
      SCOPED_TRACE("impact at step " + std::to_string(row.step));
      const StepValues previous = lesson.Values(row.step - 1);
      EXPECT_DOUBLE_EQ(Units(row.v1Before), wall1 ? -previous.v1 : previous.v1);
      EXPECT_DOUBLE_EQ(Units(row.v2Before), wall2 ? -previous.v2 : previous.v2);
      EXPECT_NEAR(row.pAfter, row.pBefore, Tolerance(36));
      EXPECT_EQ(Cell(row.eMeasured), 0.0);
      ++checked;
    }
  }
  EXPECT_GE(checked, 3);
}

TEST(LessonRun, BeginsAtStartGoesOnThroughStopAndEndsAtRestart) {
  LessonWindow window;
  EXPECT_FALSE(window.lesson.Begun());
  EXPECT_EQ(window.lesson.LastStep(), 0);
  // Before Start, step 0 follows what the window shows.
  SetVelocity1(window.s, 2);
  window.Frame();
  EXPECT_EQ(window.lesson.LastStep(), 0);
  EXPECT_EQ(window.lesson.Values(0).v1, 2);

  window.Start();
  window.Ticks(50);
  EXPECT_TRUE(window.lesson.Begun());
  EXPECT_EQ(window.lesson.LastStep(), 50);
  EXPECT_EQ(window.lesson.Values(0).v1, 2);
  // Stop and Start again: the run goes on.
  window.Start();
  window.Ticks(10);
  EXPECT_EQ(window.lesson.LastStep(), 60);
  ASSERT_FALSE(window.lesson.Impacts().empty());

  RestartState(window.s, 3, -3, 1, 1);
  window.Frame();
  EXPECT_FALSE(window.lesson.Begun());
  EXPECT_EQ(window.lesson.LastStep(), 0);
  EXPECT_TRUE(window.lesson.Events().empty());
  EXPECT_TRUE(window.lesson.Impacts().empty());
  EXPECT_EQ(window.lesson.Values(0).v1, 3);
  // The timer keeps ticking after Restart, with the balls standing.
  window.Ticks(5);
  EXPECT_EQ(window.lesson.LastStep(), 0);
}

TEST(LessonRun, StartStateReplaysTheRun) {
  LessonWindow window;
  RunFor(window, {"", -5, 2, 3, 4, 3}, 3000);
  EXPECT_FALSE(window.lesson.ChangedByControls());
  SimState replay = window.lesson.StartState();
  for (std::int32_t step = 1; step <= window.lesson.LastStep(); ++step) Step(replay);
  EXPECT_EQ(replay.x1, window.s.x1);
  EXPECT_EQ(replay.v1, window.s.v1);
  EXPECT_EQ(replay.v2, window.s.v2);
}

TEST(LessonRun, ControlsMovedDuringTheRunChangeIt) {
  LessonWindow window;
  RunFor(window, {"", 4, -3, 1, 1, 4}, 10);
  // A mass track bar during the run: a frame with the new mass.
  SetMass2(window.s, 5);
  window.Frame();
  EXPECT_TRUE(window.lesson.ChangedByControls());
  const StepValues values = window.lesson.Values(11);
  EXPECT_EQ(values.p2, 5 * values.v2);
  EXPECT_EQ(window.lesson.Values(10).p2, window.lesson.Values(10).v2);

  LessonWindow other;
  RunFor(other, {"", 4, -3, 1, 1, 4}, 10);
  SetRestitution(other.s, 1);  // the combo box draws no frame
  other.Ticks(1);
  EXPECT_TRUE(other.lesson.ChangedByControls());
}

TEST(LessonValues, TextsAreTheFramesAndTwoDecimals) {
  LessonWindow window;
  RunFor(window, {"", 6, -6, 1, 5, 4}, 13);  // the first impact
  const StepTexts texts = window.lesson.Texts(13, ",");
  EXPECT_EQ(texts.v1, "-14,00");
  EXPECT_EQ(texts.v2, "-2,00");
  EXPECT_EQ(texts.p1, "-14,00");
  EXPECT_EQ(texts.p2, "-10,00");
  EXPECT_EQ(texts.ke1, "98,00");
  EXPECT_EQ(texts.ke2, "10,00");
  EXPECT_EQ(texts.p, "-24,00");
  EXPECT_EQ(texts.ke, "108,00");
}

TEST(ImpactTable, CellsAndCsv) {
  LessonWindow window;
  RunFor(window, {"", 6, -6, 1, 5, 4}, 13);
  ASSERT_EQ(window.lesson.Impacts().size(), 1u);
  const ImpactRow& row = window.lesson.Impacts()[0];
  EXPECT_EQ(ImpactCsvRow(row), "13,0.433342,6,-6,-14,-2,-24,-24,108,108,0,1");
  const std::array<std::string, kImpactColumns> cells = {
      "13", "0,43", "6,00", "-6,00", "-14,00", "-2,00", "-24,00", "-24,00", "108,00", "108,00",
      "0,00", "1,00"};
  EXPECT_EQ(ImpactCells(row, ","), cells);
}

TEST(ImpactTable, ACellIsEmptyWhereItsFormulaWouldDivideByZero) {
  // Equal velocities before: no measured e. Both at rest: no share lost.
  const ImpactRow equal = MakeImpactRow(7, 0.5, 80, 80, 80, 80, 2, 3, 40);
  EXPECT_FALSE(equal.eMeasured.has_value());
  EXPECT_EQ(Cell(equal.keLostPercent), 0.0);
  EXPECT_EQ(ImpactCsvRow(equal), "7,3.5,2,2,2,2,10,10,10,10,0,");
  const ImpactRow rest = MakeImpactRow(7, 0.5, 0, 0, 0, 0, 2, 3, 40);
  EXPECT_EQ(ImpactCsvRow(rest), "7,3.5,0,0,0,0,0,0,0,0,,");
  const auto cells = ImpactCells(rest, ".");
  EXPECT_EQ(cells[10], "");
  EXPECT_EQ(cells[11], "");
  EXPECT_EQ(cells[9], "0.00");
}

TEST(ShortestText, PrintfWayWritesWhatToCharsWrites) {
#if defined(__cpp_lib_to_chars)
  // The files that the page writes (WebAssembly, through printf) must be
  // byte for byte those of quelvar-trace (native, to_chars).
  const auto check = [](double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    ASSERT_EQ(ShortestTextByPrintf(value), std::string(buffer, end)) << std::hexfloat << value;
  };
  for (double value : {0.0, -0.0, 1.0, -14.0, 0.033334, 1e-5, 1e-4, 123456.0, 1e21, 1e22, 1e23,
                       12.633586000000001, 5e-324, 1.7976931348623157e308, 2.2250738585072014e-308,
                       0.1 + 0.2, 100.0, 1234567890123456.0, 12345678901234567.0,
                       std::numeric_limits<double>::infinity()})
    check(value);
  // Values of every size and digit count: random bit patterns, and
  // multiples of the model's time step.
  std::uint64_t bits = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 50000; ++i) {
    bits ^= bits << 13;
    bits ^= bits >> 7;
    bits ^= bits << 17;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value)) check(value);
    check(i * 0.033334);
    check(static_cast<double>(bits % 100000) / 64);
  }
#else
  GTEST_SKIP() << "this standard library's to_chars takes no double";
#endif
}

}  // namespace
