// The collision model's rules: walls, impact law, latch, rounding, set-up.
#include <QtTest>
#include <cmath>

#include "sim/SimState.h"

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

}  // namespace

class ModelTest : public QObject {
  Q_OBJECT

 private slots:
  void impactLaw_data();
  void impactLaw();
  void wallContact_data();
  void wallContact();
  void roundingOfCentres_data();
  void roundingOfCentres();
  void latchHoldsWhileBallsOverlap();
  void wallContactRearmsImpactInSameStep();
  void noStepMovesBeforeStart();
  void controlsSetTheirFields();
  void restitutionIgnoresIndexThatSelectsNoItem_data();
  void restitutionIgnoresIndexThatSelectsNoItem();
  void restartKeepsRadiiMatchingMasses();
  void plasticImpactStopsEqualMassesAtTheWall();
  void plasticImpactDampsUnequalMassesFivefoldAtTheWall();
};

void ModelTest::impactLaw_data() {
  QTest::addColumn<int>("m1");
  QTest::addColumn<int>("m2");
  QTest::addColumn<double>("e");
  QTest::addColumn<int>("u1");  // velocity units before
  QTest::addColumn<int>("u2");
  QTest::addColumn<double>("w1");  // velocity units after
  QTest::addColumn<double>("w2");
  QTest::newRow("equal masses, elastic: velocities exchanged") << 1 << 1 << 1.0 << 4 << -3 << -3.0 << 4.0;
  QTest::newRow("masses 1 and 5 at 6 and -6") << 1 << 5 << 1.0 << 6 << -6 << -14.0 << -2.0;
  QTest::newRow("plastic: common velocity") << 2 << 3 << 0.0 << 4 << -3 << -0.2 << -0.2;
  QTest::newRow("masses 3 and 5 at 2 and 0, e 0.5") << 3 << 5 << 0.5 << 2 << 0 << 0.125 << 1.125;
  QTest::newRow("ball at rest struck, equal masses") << 1 << 1 << 1.0 << 3 << 0 << 0.0 << 3.0;
  QTest::newRow("e 0.75, masses 4 and 2") << 4 << 2 << 0.75 << 5 << -1 << 1.5 << 6.0;
}

void ModelTest::impactLaw() {
  QFETCH(int, m1);
  QFETCH(int, m2);
  QFETCH(double, e);
  QFETCH(int, u1);
  QFETCH(int, u2);
  QFETCH(double, w1);
  QFETCH(double, w2);
  SimState s = Placed(300, 300 + 15 + 15, u1 * 40.0, u2 * 40.0, m1, m2, e);
  s.r1 = s.r2 = 15;
  Step(s);  // dt is 0: the balls stay touching
  QCOMPARE(s.hit, 1);
  QCOMPARE(s.v1Before, u1 * 40.0);
  QCOMPARE(s.v1 / 40, w1);
  QCOMPARE(s.v2 / 40, w2);
  // The momentum is kept and the relative velocity reversed, scaled by e.
  QCOMPARE(m1 * s.v1 + m2 * s.v2, m1 * u1 * 40.0 + m2 * u2 * 40.0);
  QCOMPARE(s.v2 - s.v1, -e * (u2 - u1) * 40.0);
}

void ModelTest::wallContact_data() {
  QTest::addColumn<double>("x");
  QTest::addColumn<double>("v");
  QTest::addColumn<bool>("reflected");
  QTest::newRow("rim exactly at the right wall") << 545.0 << 80.0 << true;
  QTest::newRow("rim one ulp short of the right wall") << std::nextafter(545.0, 0.0) << 80.0 << false;
  QTest::newRow("rim exactly at the left wall") << 55.0 << -80.0 << true;
  QTest::newRow("rim one ulp clear of the left wall") << std::nextafter(55.0, 100.0) << -80.0 << false;
  QTest::newRow("past the right wall, already moving away") << 550.0 << -80.0 << true;
  QTest::newRow("past the left wall, already moving away") << 30.0 << 80.0 << true;
  QTest::newRow("at rest inside the left wall") << 40.0 << 0.0 << true;
  QTest::newRow("middle of the track") << 300.0 << 80.0 << false;
}

void ModelTest::wallContact() {
  QFETCH(double, x);
  QFETCH(double, v);
  QFETCH(bool, reflected);
  for (int ball : {1, 2}) {
    // The other ball stands far off at the other end.
    SimState s = ball == 1 ? Placed(x, x < 300 ? 500 : 100, v, 0)
                           : Placed(x < 300 ? 500 : 100, x, 0, v);
    s.hit = 1;
    Step(s);
    const double after = ball == 1 ? s.v1 : s.v2;
    QCOMPARE(after, reflected ? -v : v);
    QCOMPARE(s.hit, reflected ? 0 : 1);
  }
}

void ModelTest::roundingOfCentres_data() {
  QTest::addColumn<double>("x");
  QTest::addColumn<int>("px");
  QTest::newRow("2.5 to even below") << 2.5 << 2;
  QTest::newRow("3.5 to even above") << 3.5 << 4;
  QTest::newRow("-2.5 to even") << -2.5 << -2;
  QTest::newRow("160.5") << 160.5 << 160;
  QTest::newRow("161.5") << 161.5 << 162;
  QTest::newRow("just above a half") << std::nextafter(160.5, 200.0) << 161;
  QTest::newRow("just below a half") << std::nextafter(161.5, 0.0) << 161;
}

void ModelTest::roundingOfCentres() {
  QFETCH(double, x);
  QFETCH(int, px);
  SimState s = Placed(x, x, 0, 0);
  Step(s);
  QCOMPARE(s.px1, px);
  QCOMPARE(s.px2, px);
}

void ModelTest::latchHoldsWhileBallsOverlap() {
  // Balls that still overlap after an impact are not struck again.
  SimState s = Placed(300, 320, 40, -40);
  StartRun(s);
  Step(s);
  QCOMPARE(s.hit, 1);
  QCOMPARE(s.v1, -40.0);
  QCOMPARE(s.v2, 40.0);
  Step(s);
  QVERIFY(std::fabs(s.x1 - s.x2) <= s.r1 + s.r2);
  QCOMPARE(s.v1, -40.0);
  QCOMPARE(s.v2, 40.0);
  QCOMPARE(s.hit, 1);
}

void ModelTest::wallContactRearmsImpactInSameStep() {
  // Ball 1 in the left wall zone, both balls overlapping, impact latched:
  // the wall reflects ball 1 and clears the latch, and the impact law acts
  // again in the same step, on the reflected velocity.
  SimState s = Placed(50, 70, -40, 0);
  s.hit = 1;
  Step(s);
  QCOMPARE(s.hit, 1);
  QCOMPARE(s.v1Before, 40.0);  // already reflected when the impact came
  QCOMPARE(s.v1, 0.0);
  QCOMPARE(s.v2, 40.0);
}

void ModelTest::noStepMovesBeforeStart() {
  SimState s;
  InitState(s, 6, -6, 5, 5);
  for (int i = 0; i < 1000; ++i) Step(s);
  QCOMPARE(s.x1, 160.0);
  QCOMPARE(s.x2, 400.0);
  QCOMPARE(s.px1, 160);
  QCOMPARE(s.px2, 400);
  QCOMPARE(s.v1, 240.0);
  QCOMPARE(s.v2, -240.0);
  QCOMPARE(s.hit, 0);

  // After Restart the balls stand still again, even after a run.
  StartRun(s);
  for (int i = 0; i < 50; ++i) Step(s);
  RestartState(s, 2, 3, 1, 1);
  for (int i = 0; i < 10; ++i) Step(s);
  QCOMPARE(s.dt, 0.0);
  QCOMPARE(s.x1, 160.0);
  QCOMPARE(s.x2, 400.0);
}

void ModelTest::controlsSetTheirFields() {
  SimState s;
  InitState(s, 4, -3, 1, 1);
  QCOMPARE(s.scale, 40);
  QCOMPARE(s.v1, 160.0);
  QCOMPARE(s.v2, -120.0);
  QCOMPARE(s.r1, 15);
  QCOMPARE(s.r2, 15);
  QCOMPARE(s.e, 1.0);
  QCOMPARE(s.dt, 0.0);
  SetVelocity1(s, -6);
  SetVelocity2(s, 0);
  SetMass1(s, 5);
  SetMass2(s, 2);
  QCOMPARE(s.v1, -240.0);
  QCOMPARE(s.v2, 0.0);
  QCOMPARE(s.m1, 5);
  QCOMPARE(s.r1, 27);
  QCOMPARE(s.m2, 2);
  QCOMPARE(s.r2, 18);
  StartRun(s);
  QCOMPARE(s.dt, 0.033334);
}

void ModelTest::restitutionIgnoresIndexThatSelectsNoItem_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<double>("expected");  // starting from e = 0.5
  QTest::newRow("item 0") << 0 << 0.0;
  QTest::newRow("item 1") << 1 << 0.25;
  QTest::newRow("item 3") << 3 << 0.75;
  QTest::newRow("item 4") << 4 << 1.0;
  QTest::newRow("no item selected (-1)") << -1 << 0.5;
  QTest::newRow("past the last item") << 5 << 0.5;
}

void ModelTest::restitutionIgnoresIndexThatSelectsNoItem() {
  QFETCH(int, index);
  QFETCH(double, expected);
  SimState s;
  SetRestitution(s, 2);
  SetRestitution(s, index);
  QCOMPARE(s.e, expected);
}

void ModelTest::restartKeepsRadiiMatchingMasses() {
  SimState s;
  InitState(s, 4, -3, 1, 1);
  SetMass1(s, 4);
  SetMass2(s, 3);
  SetRestitution(s, 2);
  StartRun(s);
  RestartState(s, 1, 2, 5, 3);
  QCOMPARE(s.m1, 5);
  QCOMPARE(s.r1, 27);  // 3 x 5 + 12, as the mass track bar sets it
  QCOMPARE(s.m2, 3);
  QCOMPARE(s.r2, 21);  // untouched, and it matches m2
  QCOMPARE(s.e, 0.5);  // left to the restitution control
  QCOMPARE(s.v1, 40.0);
  QCOMPARE(s.v2, 80.0);
  QCOMPARE(s.hit, 0);
}

void ModelTest::plasticImpactStopsEqualMassesAtTheWall() {
  // Equal masses, e = 0: they move on together to the right wall; there the
  // wall re-arms the impact and both come to rest for good.
  SimState s;
  InitState(s, 4, -3, 1, 1);
  SetRestitution(s, 0);
  StartRun(s);
  for (int i = 0; i < 2000; ++i) Step(s);
  QCOMPARE(s.v1, 0.0);
  QCOMPARE(s.v2, 0.0);
  const SimState settled = s;
  for (int i = 0; i < 100; ++i) Step(s);
  QCOMPARE(s.x1, settled.x1);
  QCOMPARE(s.x2, settled.x2);
  QVERIFY(s.x2 + s.r2 >= kRightWall);
}

void ModelTest::plasticImpactDampsUnequalMassesFivefoldAtTheWall() {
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
  QVERIFY(steps < 1000);
  QCOMPARE(s.v1, -24.0);  // common velocity 3 units, reflected and damped
  QCOMPARE(s.v2, s.v1);
  for (int i = 0; i < 20; ++i) {
    const double v = s.v1;
    Step(s);
    QVERIFY2(std::fabs(s.v1 + v / 5) <= 1e-15 * std::fabs(v), qPrintable(QString::number(i)));
    QCOMPARE(s.v2, s.v1);
  }
}

QTEST_APPLESS_MAIN(ModelTest)
#include "test_model.moc"
