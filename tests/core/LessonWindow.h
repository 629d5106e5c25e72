#pragma once

#include <cstdint>

#include "lesson/Lesson.h"
#include "sim/SimState.h"

namespace quelvar {

// The controls of a run: track bar positions and the restitution item.
struct RunSettings {
  const char* name = "";
  std::int32_t v1 = 4, v2 = -3, m1 = 1, m2 = 1;
  std::int32_t restitutionIndex = 4;  // e = index × 0.25
};

// The main window as a lesson sees it: every frame is one Step() of the
// model, followed by the lesson (drawing changes nothing the lesson reads).
struct LessonWindow {
  SimState s;
  Lesson lesson;

  // As created: the design-time controls, then the first frame.
  LessonWindow() {
    InitState(s, 4, -3, 1, 1);
    Frame();
  }

  void Frame() {
    const SimState before = s;
    Step(s);
    lesson.Follow(before, s);
  }

  // Each control moved to its setting; a track bar change draws a frame.
  void Set(const RunSettings& r) {
    if (r.v1 != 4) { SetVelocity1(s, r.v1); Frame(); }
    if (r.v2 != -3) { SetVelocity2(s, r.v2); Frame(); }
    if (r.m1 != 1) { SetMass1(s, r.m1); Frame(); }
    if (r.m2 != 1) { SetMass2(s, r.m2); Frame(); }
    SetRestitution(s, r.restitutionIndex);
  }

  void Start() { StartRun(s); }

  void Ticks(std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) Frame();
  }
};

// A window set to `settings`, started and run for `ticks` ticks.
inline void RunFor(LessonWindow& window, const RunSettings& settings, std::int32_t ticks) {
  window.Set(settings);
  window.Start();
  window.Ticks(ticks);
}

}  // namespace quelvar
