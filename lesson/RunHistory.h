#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace quelvar {

// The velocities of every step of a run, 16 bytes a step, and the masses
// and scale in force at each step (they change only when a track bar moves
// during the run, so they are kept as ranges of steps).
class RunHistory {
 public:
  struct Velocities {
    double v1 = 0.0, v2 = 0.0;  // pixels per second, the model's values
  };
  struct Masses {
    std::int32_t m1 = 1, m2 = 1;  // 1..5
    std::int32_t scale = 40;      // pixels per second per velocity unit
    friend bool operator==(const Masses& a, const Masses& b) {
      return a.m1 == b.m1 && a.m2 == b.m2 && a.scale == b.scale;
    }
    friend bool operator!=(const Masses& a, const Masses& b) { return !(a == b); }
  };

  // Forgets every step, and the memory of all but the first few thousand.
  void Clear();
  // Adds the next step.
  void Append(Velocities velocities, Masses masses);

  std::int32_t Size() const { return size_; }
  // `step` in 0..Size()-1.
  Velocities VelocitiesAt(std::int32_t step) const;
  Masses MassesAt(std::int32_t step) const;

  // Memory held for the steps, bytes.
  std::size_t Bytes() const;

 private:
  // Steps are kept in blocks of this many: the history grows without ever
  // copying itself (a doubling vector would hold up to three times its
  // size while it moves).
  static constexpr std::int32_t kBlockSteps = 4096;

  struct MassRange {
    std::int32_t first;  // first step with these masses
    Masses masses;
  };

  std::vector<std::unique_ptr<Velocities[]>> blocks_;
  std::vector<MassRange> massRanges_;  // by first step
  std::int32_t size_ = 0;
};

}  // namespace quelvar
