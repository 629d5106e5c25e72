/*
 * Sets up the two balls from control positions and advances them in time. Step moves both balls
 * first, so the wall and impact tests see the new positions. The hit flag links those two tests:
 * an impact sets it and a wall contact clears it. While dt is 0 the balls stay in place, yet each
 * Step still runs both tests.
 */
#include "sim/SimState.h"

#include <cmath>

#include "sim/Rounding.h"

namespace quelvar {
namespace {

// Mass 1 gives 15 pixels, the same as kStartRadius; mass 5 gives 27.
constexpr std::int32_t RadiusForMass(std::int32_t mass) { return 3 * mass + 12; }

// What InitState and RestartState both set: the balls at their start
// places, not moving until StartRun, with the track bars' values.
void PlaceBalls(SimState& s, std::int32_t posV1, std::int32_t posV2, std::int32_t posM1,
                std::int32_t posM2) {
  s.scale = kStartScale;
  s.dt = 0.0;
  s.m1 = posM1;
  s.m2 = posM2;
  s.hit = 0;
  s.x1 = kStartX1;
  s.x2 = kStartX2;
  // Needs the scale set above: position 4 gives 4 * 40 = 160 px/s.
  s.v1 = posV1 * s.scale;
  s.v2 = posV2 * s.scale;
}

}  // namespace

bool TouchesWall(double x, std::int32_t r) {
  // Exact contact counts on both sides: with r = 15 a ball touches at x <= 55 or x >= 545.
  return Extended(r) + x >= Extended(kRightWall) || !(Extended(x) - r > Extended(kLeftWall));
}

bool BallsTouch(const SimState& s) {
  using std::fabs;  // or the software type's own
  return Extended(s.r1 + s.r2) >= fabs(Extended(s.x1) - s.x2);
}

void InitState(SimState& s, std::int32_t posV1, std::int32_t posV2,
               std::int32_t posM1, std::int32_t posM2) {
  PlaceBalls(s, posV1, posV2, posM1, posM2);
  s.r1 = kStartRadius;
  s.r2 = kStartRadius;
  s.e = kStartRestitution;
}

void RestartState(SimState& s, std::int32_t posV1, std::int32_t posV2,
                  std::int32_t posM1, std::int32_t posM2) {
  PlaceBalls(s, posV1, posV2, posM1, posM2);
  s.r1 = RadiusForMass(posM1);
}

void SetVelocity1(SimState& s, std::int32_t pos) { s.v1 = pos * s.scale; }
void SetVelocity2(SimState& s, std::int32_t pos) { s.v2 = pos * s.scale; }

void SetMass1(SimState& s, std::int32_t pos) {
  s.m1 = pos;
  s.r1 = RadiusForMass(pos);
}

void SetMass2(SimState& s, std::int32_t pos) {
  s.m2 = pos;
  s.r2 = RadiusForMass(pos);
}

void SetRestitution(SimState& s, std::int32_t index) {
  if (index >= 0 && index < kRestitutionItemCount) s.e = index * 0.25;
}

void StartRun(SimState& s) { s.dt = kRunTimeStep; }

void MoveBalls(SimState& s) {
  // Product and sum are rounded to double once, on storing. At 160 px/s a running step adds about
  // 5.33 pixels: 160 becomes 165.33 and px1 165.
  s.x1 = static_cast<double>(Extended(s.v1) * s.dt + s.x1);
  s.x2 = static_cast<double>(Extended(s.v2) * s.dt + s.x2);
  s.px1 = RoundHalfEven(s.x1);
  s.px2 = RoundHalfEven(s.x2);
}

void ReflectAtWalls(SimState& s) {
  if (TouchesWall(s.x1, s.r1)) {
    s.v1 = -s.v1;
    s.hit = 0;
  }
  if (TouchesWall(s.x2, s.r2)) {
    s.v2 = -s.v2;
    s.hit = 0;
  }
}

void ApplyImpact(SimState& s) {
  // The latch keeps balls that still overlap on the next step from colliding again. ReflectAtWalls
  // runs earlier in the step, so a wall contact there already permits an impact here.
  if (!BallsTouch(s) || s.hit != 0) return;
  s.hit = 1;
  s.v1Before = s.v1;
  const Extended e = s.e;
  s.v1 = static_cast<double>(((s.m1 - s.m2 * e) * s.v1 + s.m2 * Extended(s.v2) * (e + 1)) /
                             (s.m1 + s.m2));
  // Needs the old v1, overwritten above, and the new one. With equal masses, v1 = 160 and v2 = 0,
  // e = 1 gives 0 and 160, while e = 0 gives 80 for both.
  s.v2 = static_cast<double>((Extended(s.v1Before) - s.v2) * e + s.v1);
}

void Step(SimState& s) {
  MoveBalls(s);
  ReflectAtWalls(s);
  ApplyImpact(s);
}

}  // namespace quelvar
