#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lesson/GraphBins.h"
#include "lesson/ImpactTable.h"
#include "lesson/RunHistory.h"
#include "sim/SimState.h"

namespace quelvar {

// The numbers of one step, in velocity units (lesson/Quantities.h).
struct StepValues {
  double v1 = 0.0, v2 = 0.0;    // velocities
  double p1 = 0.0, p2 = 0.0;    // each ball's momentum, mass × velocity units
  double ke1 = 0.0, ke2 = 0.0;  // each ball's kinetic energy, mass × velocity units squared
  double p = 0.0, ke = 0.0;     // the totals: quelvar-trace's p and ke columns
};

// The same as people read them: two decimals with the user's separator,
// the velocities exactly as the frame shows them.
struct StepTexts {
  std::string v1, v2, p1, p2, ke1, ke2, p, ke;
};

// What happened in a step. An event changes a ball's momentum by at least
// 0.005 mass × velocity units, which the numbers shown (two decimals) can
// show: balls that rest against a wall are reflected and collided by the
// model on every step with velocities that shrink towards zero, and those
// steps are no events.
enum class LessonEventKind : std::uint8_t {
  kWallBounce1,  // a wall test reversed ball 1's velocity
  kWallBounce2,  // the same for ball 2
  kImpact,       // the impact law acted
};

struct LessonEvent {
  std::int32_t step = 0;
  LessonEventKind kind = LessonEventKind::kImpact;
};

// Follows the window's run and keeps its numbers: every step's values, the
// wall bounces and ball–ball impacts, the impact table and the graph.
//
// A run begins at the first Start after the window opens or after Restart
// and goes on through any Stop and Start until the next Restart. Step 0 is
// the state at Start; step k the state after the k-th frame since then.
// Until Start (the model's dt is 0 exactly then), the lesson holds the
// state the window shows as step 0 and nothing more.
//
// Memory: 16 bytes a step for the history, plus the events and impact rows
// (a few per hundred steps in a usual run), plus the graphs' fixed bins.
class Lesson {
 public:
  // Holds a state at rest (SimState{}) as step 0 until the first Follow.
  Lesson();

  // To be called after every frame the window draws (each timer tick, each
  // track bar change, Restart, and the first frame), with the state just
  // before that frame's Step() and the state after it. O(1) amortized.
  void Follow(const SimState& before, const SimState& after);

  // The last step: 0 until the run has gone one tick.
  std::int32_t LastStep() const { return history_.Size() - 1; }
  // Whether Start has begun the run (dt is no longer 0).
  bool Begun() const { return begun_; }
  // The state at step 0: replaying LastStep() steps of the model from it
  // remakes the run, unless ChangedByControls().
  const SimState& StartState() const { return startState_; }
  // Whether a control changed a velocity, a mass or e after step 0: the
  // run is then no longer the one that its settings and ticks make.
  bool ChangedByControls() const { return changedByControls_; }

  // `step` in 0..LastStep().
  StepValues Values(std::int32_t step) const;
  StepTexts Texts(std::int32_t step, const std::string& decimalSeparator) const;

  // In the order they happened; within a step wall bounces come before
  // the impact, as in Step().
  const std::vector<LessonEvent>& Events() const { return events_; }
  const std::vector<ImpactRow>& Impacts() const { return impacts_; }

  // The graph of steps 0..LastStep() (lesson/GraphSvg.h): the same bytes as
  // any other lesson that followed the same run to the same step.
  std::string GraphSvg(const std::string& decimalSeparator) const;
  std::string GraphSummary(const std::string& decimalSeparator) const;
  // The same run's graph in the compact layout (kCompactGraph), from bins of
  // its own.
  std::string CompactGraphSvg(const std::string& decimalSeparator) const;

  // Memory that the history of the steps holds, bytes.
  std::size_t HistoryBytes() const { return history_.Bytes(); }

 private:
  // Forgets the run; `shown` becomes step 0.
  void Restart(const SimState& shown);
  void AddStep(const SimState& s, std::uint8_t graphEvents);

  RunHistory history_;
  GraphBins bins_;
  GraphBins compactBins_;
  std::vector<LessonEvent> events_;
  std::vector<ImpactRow> impacts_;
  SimState startState_;
  SimState last_;  // the state after the last step followed
  bool begun_ = false;
  bool changedByControls_ = false;
};

}  // namespace quelvar
