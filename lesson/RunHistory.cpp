/*
 * Stores velocities by step in fixed blocks and masses as runs of equal values, so a lookup
 * indexes the first and searches the second.
 */
#include "lesson/RunHistory.h"

#include <algorithm>

namespace quelvar {

void RunHistory::Clear() {
  // The first block stays: a window that has not started forgets its step 0
  // on every frame.
  blocks_.resize(std::min<std::size_t>(blocks_.size(), 1));
  blocks_.shrink_to_fit();
  massRanges_.clear();
  size_ = 0;
}

void RunHistory::Append(Velocities velocities, Masses masses) {
  // True when every block is full, as at size 4096 with one block. After Clear the kept block is
  // reused, since 0 differs from 1.
  if (static_cast<std::size_t>(size_ / kBlockSteps) == blocks_.size())
    blocks_.push_back(std::make_unique<Velocities[]>(kBlockSteps));
  blocks_.back()[size_ % kBlockSteps] = velocities;
  if (massRanges_.empty() || massRanges_.back().masses != masses)
    massRanges_.push_back({size_, masses});
  ++size_;
}

RunHistory::Velocities RunHistory::VelocitiesAt(std::int32_t step) const {
  return blocks_[step / kBlockSteps][step % kBlockSteps];
}

RunHistory::Masses RunHistory::MassesAt(std::int32_t step) const {
  // Finds the first range that starts after the step; the one before it applies. With ranges from
  // 0 and 100, step 99 gets the first and step 100 the second.
  const auto after = std::upper_bound(
      massRanges_.begin(), massRanges_.end(), step,
      [](std::int32_t s, const MassRange& range) { return s < range.first; });
  return std::prev(after)->masses;
}

std::size_t RunHistory::Bytes() const {
  return blocks_.size() * sizeof(Velocities) * kBlockSteps +
         blocks_.capacity() * sizeof(blocks_[0]) + massRanges_.capacity() * sizeof(MassRange);
}

}  // namespace quelvar
