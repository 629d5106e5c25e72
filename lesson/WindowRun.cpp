/*
 * Plays a window session without the window: Begin repeats the set-up from the design values to
 * StartRun, then each Tick draws one frame. Every frame goes through Draw, which also feeds the
 * lesson if there is one, so Begin must come before the first Tick.
 */
#include "lesson/WindowRun.h"

#include <cmath>

#include "lesson/Lesson.h"
#include "sim/Frame.h"

namespace quelvar {

WindowSettings SettingsOfStart(const SimState& start) {
  WindowSettings settings;
  // Undoes the scaling, so 120 at scale 40 gives 3; rounding absorbs a quotient just below the
  // whole number.
  settings.v1 = static_cast<std::int32_t>(std::lround(start.v1 / start.scale));
  settings.v2 = static_cast<std::int32_t>(std::lround(start.v2 / start.scale));
  settings.m1 = start.m1;
  settings.m2 = start.m2;
  // The combo box's items are e in quarters.
  settings.restitutionIndex = static_cast<std::int32_t>(std::lround(start.e * 4));
  return settings;
}

WindowRun::WindowRun(const WindowSettings& settings, const std::string& decimalSeparator,
                     Lesson* lesson)
    : settings_(settings), separator_(decimalSeparator), lesson_(lesson) {}

void WindowRun::Draw(Canvas& canvas) {
  // Copied before ComposeFrame receives the state by reference, because Follow needs the values on
  // both sides of the frame.
  const SimState before = state_;
  ComposeFrame(state_, canvas, separator_);
  if (lesson_) lesson_->Follow(before, state_);
}

void WindowRun::Begin(Canvas& canvas) {
  const WindowSettings design;
  InitState(state_, design.v1, design.v2, design.m1, design.m2);
  Draw(canvas);
  const auto moveTrackBar = [&](std::int32_t designPos, std::int32_t pos,
                                void (*set)(SimState&, std::int32_t)) {
    // A bar already at its design position draws no frame, so the number of set-up frames depends
    // on the settings.
    if (pos == designPos) return;
    set(state_, pos);
    Draw(canvas);
  };
  moveTrackBar(design.v1, settings_.v1, SetVelocity1);
  moveTrackBar(design.v2, settings_.v2, SetVelocity2);
  moveTrackBar(design.m1, settings_.m1, SetMass1);
  moveTrackBar(design.m2, settings_.m2, SetMass2);
  SetRestitution(state_, settings_.restitutionIndex);
  // No frame is drawn here; the first Tick's frame is the first to see the chosen e and the
  // started run, and makes step_ 1.
  StartRun(state_);
  step_ = 0;
}

void WindowRun::Tick(Canvas& canvas) {
  Draw(canvas);
  ++step_;
}

}  // namespace quelvar
