#pragma once

// The model's step computed with the test suite's exact 64-bit-mantissa
// reference, and what comparing the two needs.

#include <cstdio>
#include <cstring>
#include <string>

#include "sim/SimState.h"
#include "tests/support/ExactReference.h"

namespace reference {

using Exact = exact::Extended;

// Every formula in the written order of its operations, rounded to double
// when a field is stored.
inline void Step(quelvar::SimState& s) {
  s.x1 = (Exact(s.v1) * Exact(s.dt) + Exact(s.x1)).ToDouble();
  s.x2 = (Exact(s.v2) * Exact(s.dt) + Exact(s.x2)).ToDouble();
  s.px1 = static_cast<std::int32_t>(Exact(s.x1).ToIntegerHalfEven());
  s.px2 = static_cast<std::int32_t>(Exact(s.x2).ToIntegerHalfEven());
  const auto touchesWall = [](double x, int r) {
    return Exact(r) + Exact(x) >= Exact(quelvar::kRightWall) ||
           !(Exact(x) - Exact(r) > Exact(quelvar::kLeftWall));
  };
  if (touchesWall(s.x1, s.r1)) {
    s.v1 = -s.v1;
    s.hit = 0;
  }
  if (touchesWall(s.x2, s.r2)) {
    s.v2 = -s.v2;
    s.hit = 0;
  }
  if (Exact(s.r1 + s.r2) >= Abs(Exact(s.x1) - Exact(s.x2)) && s.hit == 0) {
    s.hit = 1;
    s.v1Before = s.v1;
    const Exact e(s.e);
    s.v1 = (((Exact(s.m1) - Exact(s.m2) * e) * Exact(s.v1) +
             Exact(s.m2) * Exact(s.v2) * (e + Exact(1))) /
            Exact(s.m1 + s.m2))
               .ToDouble();
    s.v2 = ((Exact(s.v1Before) - Exact(s.v2)) * e + Exact(s.v1)).ToDouble();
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
