#pragma once

#include <cstdint>
#include <string>

#include "sim/Canvas.h"
#include "sim/SimState.h"

namespace quelvar {

class Lesson;

// The main window's control positions that fix a run: velocity track bars
// in units (kMinVelocity..kMaxVelocity), mass track bars (kMinMass..kMaxMass)
// and the restitution combo box's item (0..kRestitutionItemCount - 1). The
// defaults are the window's design-time positions.
struct WindowSettings {
  std::int32_t v1 = 4, v2 = -3;
  std::int32_t m1 = 1, m2 = 1;
  std::int32_t restitutionIndex = 4;
};

// The settings that give `start`, the state at a run's Start (a Lesson's
// StartState()): the controls' positions read back from its velocities,
// masses and e.
WindowSettings SettingsOfStart(const SimState& start);

// A run as the main window makes it, for the programs that make it again
// from its settings and number of ticks (quelvar-trace, the page's files):
// the window as created, each track bar that differs from its design-time
// position moved once (a redraw, with the balls still standing), the combo
// box set and Start; then one frame per timer tick. Frames are drawn on the
// canvas each call is given; a lesson, when given, follows every frame.
class WindowRun {
 public:
  // `decimalSeparator` and `lesson` must outlive the run.
  WindowRun(const WindowSettings& settings, const std::string& decimalSeparator,
            Lesson* lesson = nullptr);

  // Draws the frames before Start on `canvas` and starts the run: the state
  // is step 0 then, and `canvas` holds step 0's frame. Call once, first.
  void Begin(Canvas& canvas);
  // One timer tick: the next step, its frame drawn on `canvas`.
  void Tick(Canvas& canvas);

  // Ticks since Start.
  std::int32_t Step() const { return step_; }
  const SimState& State() const { return state_; }

 private:
  void Draw(Canvas& canvas);

  WindowSettings settings_;
  const std::string& separator_;
  Lesson* lesson_;
  SimState state_;
  std::int32_t step_ = 0;
};

}  // namespace quelvar
