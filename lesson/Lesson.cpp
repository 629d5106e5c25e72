#include "lesson/Lesson.h"

#include <cmath>
#include <limits>

#include "lesson/GraphSvg.h"
#include "lesson/Quantities.h"
#include "sim/FixedFormat.h"
#include "sim/Frame.h"

namespace quelvar {

namespace {

// The least change of a ball's momentum, in mass × velocity units, that
// counts as a wall bounce or an impact: half the last digit of the momentum
// shown. Where the balls come to rest against a wall, the model goes on
// reflecting and colliding velocities that shrink towards zero on every
// step (for ever where they settle on the smallest subnormal double, as
// with masses 5 and 1, v 6 and 3, e = 0); counted, those steps would fill
// the table with rows of zeros while nothing moves.
constexpr double kLeastImpulse = 0.005;

// Whether a control set a velocity, a mass or e between two frames.
bool SetByControls(const SimState& last, const SimState& now) {
  return now.v1 != last.v1 || now.v2 != last.v2 || now.m1 != last.m1 || now.m2 != last.m2 ||
         now.e != last.e;
}

}  // namespace

Lesson::Lesson() : bins_(kFullGraph.plotWidth), compactBins_(kCompactGraph.plotWidth) {
  Restart(SimState{});
}

void Lesson::Restart(const SimState& shown) {
  history_.Clear();
  bins_.Clear();
  compactBins_.Clear();
  events_ = {};
  impacts_ = {};
  startState_ = shown;
  last_ = shown;
  begun_ = false;
  changedByControls_ = false;
  AddStep(shown, 0);
}

void Lesson::Follow(const SimState& before, const SimState& after) {
  if (after.dt == 0.0) {
    Restart(after);
    return;
  }
  if (!begun_) {
    Restart(before);
    begun_ = true;
  } else if (SetByControls(last_, before)) {
    changedByControls_ = true;
  }
  last_ = after;
  // Two years of ticks; the steps are counted in 32 bits.
  if (history_.Size() == std::numeric_limits<std::int32_t>::max()) return;
  const std::int32_t step = history_.Size();

  // What the step's own tests found: the wall tests on the positions it
  // moved to, the impact test with the latch as the wall tests left it.
  const bool wall1 = TouchesWall(after.x1, after.r1);
  const bool wall2 = TouchesWall(after.x2, after.r2);
  const bool impactLawActed = (before.hit == 0 || wall1 || wall2) && BallsTouch(after);

  std::uint8_t graphEvents = 0;
  // A wall test also "reverses" a ball at rest, or one barely moving, on
  // every step while it stays in the wall zone: only a visible change of
  // momentum (2·m·v) is a bounce.
  const auto bounced = [&](std::int32_t m, double v) {
    return 2 * std::fabs(BallMomentum(m, v, before.scale)) >= kLeastImpulse;
  };
  if (wall1 && bounced(before.m1, before.v1)) {
    events_.push_back({step, LessonEventKind::kWallBounce1});
    graphEvents |= kWallBounce1Event;
  }
  if (wall2 && bounced(before.m2, before.v2)) {
    events_.push_back({step, LessonEventKind::kWallBounce2});
    graphEvents |= kWallBounce2Event;
  }
  // The impact law received the velocities as the wall tests left them; it
  // is an impact when it moved a visible momentum from one ball to the
  // other (none at all when the velocities were equal).
  const double v1Received = wall1 ? -before.v1 : before.v1;
  const double v2Received = wall2 ? -before.v2 : before.v2;
  const double impulse = std::fabs(BallMomentum(after.m1, after.v1, after.scale) -
                                   BallMomentum(after.m1, v1Received, after.scale));
  if (impactLawActed && impulse >= kLeastImpulse) {
    events_.push_back({step, LessonEventKind::kImpact});
    impacts_.push_back(MakeImpactRow(step, after.dt, v1Received, v2Received, after.v1, after.v2,
                                     after.m1, after.m2, after.scale));
    graphEvents |= kImpactEvent;
  }
  AddStep(after, graphEvents);
}

void Lesson::AddStep(const SimState& s, std::uint8_t graphEvents) {
  history_.Append({s.v1, s.v2}, {s.m1, s.m2, s.scale});
  GraphSample sample;
  sample.p1 = BallMomentum(s.m1, s.v1, s.scale);
  sample.p2 = BallMomentum(s.m2, s.v2, s.scale);
  sample.p = Momentum(s.m1, s.v1, s.m2, s.v2, s.scale);
  sample.ke = KineticEnergy(s.m1, s.v1, s.m2, s.v2, s.scale);
  bins_.Add(sample, graphEvents);
  compactBins_.Add(sample, graphEvents);
}

StepValues Lesson::Values(std::int32_t step) const {
  const RunHistory::Velocities v = history_.VelocitiesAt(step);
  const RunHistory::Masses m = history_.MassesAt(step);
  StepValues values;
  values.v1 = static_cast<double>(VelocityUnits(v.v1, m.scale));
  values.v2 = static_cast<double>(VelocityUnits(v.v2, m.scale));
  values.p1 = BallMomentum(m.m1, v.v1, m.scale);
  values.p2 = BallMomentum(m.m2, v.v2, m.scale);
  values.ke1 = BallKineticEnergy(m.m1, v.v1, m.scale);
  values.ke2 = BallKineticEnergy(m.m2, v.v2, m.scale);
  values.p = Momentum(m.m1, v.v1, m.m2, v.v2, m.scale);
  values.ke = KineticEnergy(m.m1, v.v1, m.m2, v.v2, m.scale);
  return values;
}

StepTexts Lesson::Texts(std::int32_t step, const std::string& decimalSeparator) const {
  const RunHistory::Velocities v = history_.VelocitiesAt(step);
  const std::int32_t scale = history_.MassesAt(step).scale;
  const StepValues values = Values(step);
  const auto text = [&](double value) { return fixed(Extended(value), decimalSeparator); };
  return {VelocityInUnits(v.v1, scale, decimalSeparator),
          VelocityInUnits(v.v2, scale, decimalSeparator),
          text(values.p1),
          text(values.p2),
          text(values.ke1),
          text(values.ke2),
          text(values.p),
          text(values.ke)};
}

std::string Lesson::GraphSvg(const std::string& decimalSeparator) const {
  return quelvar::GraphSvg(bins_, last_.dt, decimalSeparator);
}

std::string Lesson::CompactGraphSvg(const std::string& decimalSeparator) const {
  return quelvar::GraphSvg(compactBins_, last_.dt, decimalSeparator, kCompactGraph);
}

std::string Lesson::GraphSummary(const std::string& decimalSeparator) const {
  return quelvar::GraphSummary(bins_, last_.dt, decimalSeparator);
}

}  // namespace quelvar
