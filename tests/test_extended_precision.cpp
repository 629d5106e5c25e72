// Long runs of the model against an exact reference of its arithmetic, and the
// conservation laws at every impact.
#include <QtTest>
#include <cmath>
#include <cstring>
#include <limits>

#include "sim/SimState.h"
#include "tests/support/SoftExtended.h"

using namespace quelvar;
using soft::Ext;

namespace {

// The model's step computed with the exact 64-bit-mantissa reference: every
// formula in the written order of its operations, rounded to double when a
// field is stored.
void ReferenceStep(SimState& s) {
  // The sum is formed in extended precision and rounded once, when it is stored. Everything below
  // reads the stored double again, so a later rounding starts from that value.
  s.x1 = (Ext(s.v1) * Ext(s.dt) + Ext(s.x1)).ToDouble();
  s.x2 = (Ext(s.v2) * Ext(s.dt) + Ext(s.x2)).ToDouble();
  // Halves go to the even pixel: 100.5 becomes 100 and 101.5 becomes 102.
  s.px1 = static_cast<std::int32_t>(Ext(s.x1).ToIntegerHalfEven());
  s.px2 = static_cast<std::int32_t>(Ext(s.x2).ToIntegerHalfEven());
  // The left wall is tested as "not greater than" and must stay in that form: for a NaN position
  // it counts as touching, where "less or equal" would not.
  const auto touchesWall = [](double x, int r) {
    return Ext(r) + Ext(x) >= Ext(kRightWall) || !(Ext(x) - Ext(r) > Ext(kLeftWall));
  };
  if (touchesWall(s.x1, s.r1)) {
    // A wall contact also clears the latch, which lets the balls collide again.
    s.v1 = -s.v1;
    s.hit = 0;
  }
  if (touchesWall(s.x2, s.r2)) {
    s.v2 = -s.v2;
    s.hit = 0;
  }
  // `hit` makes one meeting count once. Balls that still overlap on the next steps find it set and
  // keep their velocities until one of them has touched a wall.
  if (Ext(s.r1 + s.r2) >= Abs(Ext(s.x1) - Ext(s.x2)) && s.hit == 0) {
    s.hit = 1;
    s.v1Before = s.v1;
    const Ext e(s.e);
    // With equal masses and e = 1 the balls swap velocities: for 4 and -3 this gives (0 * 4 + 1 *
    // -3 * 2) / 2 = -3, and the next formula (4 + 3) * 1 - 3 = 4. The second formula needs the old
    // v1, hence v1Before, and the new one as already rounded to double.
    s.v1 = (((Ext(s.m1) - Ext(s.m2) * e) * Ext(s.v1) + Ext(s.m2) * Ext(s.v2) * (e + Ext(1))) /
            Ext(s.m1 + s.m2))
               .ToDouble();
    s.v2 = ((Ext(s.v1Before) - Ext(s.v2)) * e + Ext(s.v1)).ToDouble();
  }
}

// The same step with plain double intermediates: what the model must not do.
void DoubleStep(SimState& s) {
  // The pixel positions px1 and px2 are left alone here, so a state from this function can be
  // compared by its double fields only.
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

// Stricter than ==, which takes 0.0 and -0.0 for equal; a ball at rest gets -0.0 when a wall
// reverses it.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameTrajectoryState(const SimState& a, const SimState& b) {
  return SameBits(a.x1, b.x1) && SameBits(a.x2, b.x2) && SameBits(a.v1, b.v1) &&
         SameBits(a.v2, b.v2) && SameBits(a.v1Before, b.v1Before) && a.px1 == b.px1 &&
         a.px2 == b.px2 && a.hit == b.hit;
}

// Seventeen significant digits tell any two doubles apart, so a difference in the last bit shows
// in the message.
QString Describe(const SimState& s) {
  return QString("x1=%1 x2=%2 v1=%3 v2=%4 hit=%5")
      .arg(s.x1, 0, 'g', 17).arg(s.x2, 0, 'g', 17).arg(s.v1, 0, 'g', 17)
      .arg(s.v2, 0, 'g', 17).arg(s.hit);
}

// `restitution` is an index into kRestitutionItems, not the coefficient itself.
SimState Started(int v1, int v2, int m1, int m2, int restitution) {
  SimState s;
  InitState(s, v1, v2, m1, m2);
  SetMass1(s, m1);
  SetMass2(s, m2);
  SetRestitution(s, restitution);
  StartRun(s);
  return s;
}

void AddParameterRows(int steps) {
  QTest::addColumn<int>("v1");
  QTest::addColumn<int>("v2");
  QTest::addColumn<int>("restitution");
  QTest::addColumn<int>("steps");
  // The pairs cover balls that approach, part, follow one another, stand still or move alike. Each
  // is combined with every restitution item.
  const int velocities[][2] = {{4, -3}, {6, -6}, {1, 0}, {-5, 2}, {3, 5}, {0, -1}, {6, 6}};
  for (const auto& v : velocities)
    for (int r = 0; r < kRestitutionItemCount; ++r)
      QTest::addRow("v %d %d, e %s", v[0], v[1], kRestitutionItems[r]) << v[0] << v[1] << r << steps;
}

// Relative and absolute parts of the tolerance on the conservation laws,
// in pixels per second: a few roundings of values up to about 800.
constexpr double kRelativeTolerance = 1e-13;
constexpr double kAbsoluteTolerance = 1e-10;

// At a scale of 800 the allowed difference is 1e-10 + 8e-11 = 1.8e-10.
bool Near(double a, double b, double scale) {
  return std::fabs(a - b) <= kAbsoluteTolerance + kRelativeTolerance * scale;
}

}  // namespace

class ExtendedPrecisionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void matchesExactReferenceBitForBit_data() { AddParameterRows(6000); }
  void matchesExactReferenceBitForBit();
  void referenceTellsPlainDoubleApart();
  void conservationAtEveryImpact_data() { AddParameterRows(20000); }
  void conservationAtEveryImpact();
};

void ExtendedPrecisionTest::initTestCase() {
  // A skip in initTestCase() skips the whole class. The model's bits can match the reference only
  // where long double has the 64-bit mantissa that the reference computes with.
  if (std::numeric_limits<long double>::digits != 64)
    QSKIP("long double has no 64-bit mantissa on this platform");
}

void ExtendedPrecisionTest::matchesExactReferenceBitForBit() {
  QFETCH(int, v1);
  QFETCH(int, v2);
  QFETCH(int, restitution);
  QFETCH(int, steps);
  for (int m1 = kMinMass; m1 <= kMaxMass; ++m1) {
    for (int m2 = kMinMass; m2 <= kMaxMass; ++m2) {
      SimState model = Started(v1, v2, m1, m2, restitution);
      // A copy, so both start from the same bits and any difference comes from the stepping.
      SimState reference = model;
      for (int k = 1; k <= steps; ++k) {
        Step(model);
        ReferenceStep(reference);
        // Stops at the first difference, since later ones would merely follow from it. The message
        // is built only then, not on each of the many steps.
        if (!SameTrajectoryState(model, reference))
          QFAIL(qPrintable(QString("masses %1 %2, step %3: model %4, reference %5")
                               .arg(m1).arg(m2).arg(k).arg(Describe(model), Describe(reference))));
      }
    }
  }
}

void ExtendedPrecisionTest::referenceTellsPlainDoubleApart() {
  // The reference is only worth having if a plain double model fails it:
  // somewhere in these runs the last bits must differ.
  int differing = 0;
  for (int v1 = kMinVelocity; v1 <= kMaxVelocity; ++v1) {
    for (int m2 = kMinMass; m2 <= kMaxMass; ++m2) {
      SimState plain = Started(v1, -3, 2, m2, 3);
      SimState reference = plain;
      for (int k = 0; k < 2000; ++k) {
        DoubleStep(plain);
        ReferenceStep(reference);
      }
      // Compared once after 2000 steps, which gives small rounding differences time to build up.
      if (!SameBits(plain.x1, reference.x1) || !SameBits(plain.v1, reference.v1)) ++differing;
    }
  }
  QVERIFY2(differing > 0, "plain double arithmetic gave the reference's bits in every run");
}

void ExtendedPrecisionTest::conservationAtEveryImpact() {
  QFETCH(int, v1);
  QFETCH(int, v2);
  QFETCH(int, restitution);
  QFETCH(int, steps);
  int impacts = 0;
  for (int m1 = kMinMass; m1 <= kMaxMass; ++m1) {
    for (int m2 = kMinMass; m2 <= kMaxMass; ++m2) {
      SimState s = Started(v1, v2, m1, m2, restitution);
      for (int k = 1; k <= steps; ++k) {
        // The parts of a step are called one by one, because the laws relate the velocities just
        // before the impact, after any reflection at a wall, to those just after it.
        MoveBalls(s);
        ReflectAtWalls(s);
        const double u1 = s.v1, u2 = s.v2;
        const int latch = s.hit;
        ApplyImpact(s);
        // An impact took place only if the latch went from 0 to 1 in this step.
        if (latch == 1 || s.hit == 0) continue;
        ++impacts;
        const QString where = QString("masses %1 %2, step %3").arg(m1).arg(m2).arg(k);
        // The sum of magnitudes, not the momentum itself: opposite terms can cancel to almost 0,
        // while their rounding errors keep the size of the terms.
        const double size = m1 * std::fabs(u1) + m2 * std::fabs(u2);
        QVERIFY2(Near(m1 * s.v1 + m2 * s.v2, m1 * u1 + m2 * u2, size), qPrintable(where));
        // The balls part at e times the speed at which they met: for 4 and -3 with e = 1 both
        // sides are 7.
        QVERIFY2(Near(s.v2 - s.v1, -s.e * (u2 - u1), std::fabs(u1) + std::fabs(u2)),
                 qPrintable(where));
        // Kinetic energy is kept only in a fully elastic impact. The factor 1/2 is left out on
        // both sides.
        if (s.e == 1.0) {
          const double before = m1 * u1 * u1 + m2 * u2 * u2;
          QVERIFY2(Near(m1 * s.v1 * s.v1 + m2 * s.v2 * s.v2, before, before), qPrintable(where));
        }
        // Speeds never exceed 20 units: no impact adds kinetic energy.
        QVERIFY2(std::fabs(s.v1) <= 20 * s.scale && std::fabs(s.v2) <= 20 * s.scale,
                 qPrintable(where));
      }
    }
  }
  // Guards against a run that passes without checking an impact. The count spans all mass pairs of
  // the row, and rows with equal start velocities are exempt.
  if (v1 != v2) QVERIFY(impacts > 0);
}

QTEST_APPLESS_MAIN(ExtendedPrecisionTest)
#include "test_extended_precision.moc"
