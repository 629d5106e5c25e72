#pragma once

// The model's step computed with the test suite's exact 64-bit-mantissa
// reference, and what comparing the two needs.

#include <cstdio>
#include <cstring>
#include <string>

#include "sim/SimState.h"
#include "tests/support/SoftExtended.h"

namespace reference {

using soft::Ext;

// Every formula in the written order of its operations, rounded to double
// when a field is stored.
inline void Step(quelvar::SimState& s) {
  s.x1 = (Ext(s.v1) * Ext(s.dt) + Ext(s.x1)).ToDouble();
  s.x2 = (Ext(s.v2) * Ext(s.dt) + Ext(s.x2)).ToDouble();
  s.px1 = static_cast<std::int32_t>(Ext(s.x1).ToIntegerHalfEven());
  s.px2 = static_cast<std::int32_t>(Ext(s.x2).ToIntegerHalfEven());
  const auto touchesWall = [](double x, int r) {
    return Ext(r) + Ext(x) >= Ext(quelvar::kRightWall) ||
           !(Ext(x) - Ext(r) > Ext(quelvar::kLeftWall));
  };
  if (touchesWall(s.x1, s.r1)) {
    s.v1 = -s.v1;
    s.hit = 0;
  }
  if (touchesWall(s.x2, s.r2)) {
    s.v2 = -s.v2;
    s.hit = 0;
  }
  if (Ext(s.r1 + s.r2) >= Abs(Ext(s.x1) - Ext(s.x2)) && s.hit == 0) {
    s.hit = 1;
    s.v1Before = s.v1;
    const Ext e(s.e);
    s.v1 = (((Ext(s.m1) - Ext(s.m2) * e) * Ext(s.v1) + Ext(s.m2) * Ext(s.v2) * (e + Ext(1))) /
            Ext(s.m1 + s.m2))
               .ToDouble();
    s.v2 = ((Ext(s.v1Before) - Ext(s.v2)) * e + Ext(s.v1)).ToDouble();
  }
}

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline bool SameTrajectoryState(const quelvar::SimState& a, const quelvar::SimState& b) {
  return SameBits(a.x1, b.x1) && SameBits(a.x2, b.x2) && SameBits(a.v1, b.v1) &&
         SameBits(a.v2, b.v2) && SameBits(a.v1Before, b.v1Before) && a.px1 == b.px1 &&
         a.px2 == b.px2 && a.hit == b.hit;
}

inline std::string Describe(const quelvar::SimState& s) {
  char text[200];
  std::snprintf(text, sizeof text, "x1=%.17g x2=%.17g v1=%.17g v2=%.17g hit=%d", s.x1, s.x2, s.v1,
                s.v2, static_cast<int>(s.hit));
  return text;
}

// The state of a run with these controls, just started.
inline quelvar::SimState Started(int v1, int v2, int m1, int m2, int restitution) {
  quelvar::SimState s;
  quelvar::InitState(s, v1, v2, m1, m2);
  quelvar::SetMass1(s, m1);
  quelvar::SetMass2(s, m2);
  quelvar::SetRestitution(s, restitution);
  quelvar::StartRun(s);
  return s;
}

}  // namespace reference
