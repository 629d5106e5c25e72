#pragma once

#include <cstdint>
#include <vector>

namespace quelvar {

// What the graph plots at one step.
struct GraphSample {
  double p1 = 0.0, p2 = 0.0;  // each ball's momentum, mass × velocity units
  double p = 0.0;             // total momentum
  double ke = 0.0;            // total kinetic energy, mass × velocity units squared
};

// Bits of GraphBin::events: what happened in a bin's steps.
enum GraphEvent : std::uint8_t {
  kImpactEvent = 1,      // a ball–ball impact
  kWallBounce1Event = 2,  // ball 1 bounced off a wall
  kWallBounce2Event = 4,  // ball 2 bounced off a wall
};

// The first, lowest, highest and last value of one series in a bin.
struct Extent {
  double first = 0.0, min = 0.0, max = 0.0, last = 0.0;
};

// Consecutive steps of a run, reduced to what a plot can show of them.
struct GraphBin {
  Extent p1, p2, p, ke;
  std::uint8_t events = 0;  // GraphEvent bits
};

// A run's samples in at most `maxBins` bins of equal width in steps, that
// width the smallest power of two that fits the run: bin k holds the steps
// k·width to k·width + width − 1. When the run outgrows the bins their
// width doubles and neighbours merge, so a run followed step by step ends
// in exactly the bins that its steps would fill at the final width. Adding
// a step costs O(1) amortized; memory is O(maxBins).
class GraphBins {
 public:
  // `maxBins`: even, at least 2.
  explicit GraphBins(std::int32_t maxBins);

  // Forgets every step.
  void Clear();
  // Adds the next step's sample and what happened in it (GraphEvent bits).
  void Add(const GraphSample& sample, std::uint8_t events);

  std::int32_t Steps() const { return steps_; }
  std::int32_t BinWidth() const { return width_; }  // steps per bin
  const std::vector<GraphBin>& Bins() const { return bins_; }

 private:
  std::int32_t maxBins_;
  std::int32_t width_ = 1;
  std::int32_t steps_ = 0;
  std::vector<GraphBin> bins_;
};

}  // namespace quelvar
