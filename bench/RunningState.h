#pragma once

#include "sim/SimState.h"

namespace quelvar {

// The state the benchmarks step: both balls moving towards each other
// (v1 = 4, v2 = -3, m1 = 2, m2 = 3, e = 0.75), the run started.
inline SimState RunningState() {
  SimState s;
  InitState(s, 4, -3, 2, 3);
  SetRestitution(s, 3);
  StartRun(s);
  return s;
}

}  // namespace quelvar
