/*
 * Keeps a run's samples in a bounded row of bins while the run goes on. The step count modulo the
 * bin width decides whether a sample opens a bin or extends the last one; when one is due but the
 * row is full, neighbours merge in place first.
 */
#include "lesson/GraphBins.h"

#include <algorithm>

namespace quelvar {

namespace {

Extent Start(double value) { return {value, value, value, value}; }

void Extend(Extent& extent, double value) {
  extent.min = std::min(extent.min, value);
  extent.max = std::max(extent.max, value);
  extent.last = value;
}

Extent Merged(const Extent& a, const Extent& b) {
  return {a.first, std::min(a.min, b.min), std::max(a.max, b.max), b.last};
}

}  // namespace

GraphBins::GraphBins(std::int32_t maxBins) : maxBins_(maxBins) { bins_.reserve(maxBins); }

void GraphBins::Clear() {
  bins_.clear();
  width_ = 1;
  steps_ = 0;
}

void GraphBins::Add(const GraphSample& sample, std::uint8_t events) {
  // With 4 bins at most, step 4 finds four of width 1: they become two of width 2, and as 4 % 2 is
  // 0 the step opens a third.
  if (steps_ % width_ == 0 && static_cast<std::int32_t>(bins_.size()) == maxBins_) {
    for (std::int32_t i = 0; i < maxBins_ / 2; ++i) {
      const GraphBin& a = bins_[2 * i];
      const GraphBin& b = bins_[2 * i + 1];
      bins_[i] = {Merged(a.p1, b.p1), Merged(a.p2, b.p2), Merged(a.p, b.p), Merged(a.ke, b.ke),
                  static_cast<std::uint8_t>(a.events | b.events)};
    }
    bins_.resize(maxBins_ / 2);
    width_ *= 2;
  }
  if (steps_ % width_ == 0) {
    bins_.push_back({Start(sample.p1), Start(sample.p2), Start(sample.p), Start(sample.ke), events});
  } else {
    GraphBin& bin = bins_.back();
    Extend(bin.p1, sample.p1);
    Extend(bin.p2, sample.p2);
    Extend(bin.p, sample.p);
    Extend(bin.ke, sample.ke);
    bin.events |= events;
  }
  ++steps_;
}

}  // namespace quelvar
