#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace quelvar {

// The colours of an animation, numbered 0, 1, 2, ... in the order they are
// first met: a colour keeps its index once it has one. At most 256.
class ColourTable {
 public:
  static constexpr int kMaxColours = 256;

  ColourTable() { slots_.fill(kFree); }

  // The index of `rgb` (0xRRGGBB), numbering it when it is new; -1 when it is
  // new and the table is full.
  int IndexOf(std::uint32_t rgb);

  int size() const { return static_cast<int>(colours_.size()); }
  // Each colour as 0xRRGGBB, by index.
  const std::vector<std::uint32_t>& colours() const { return colours_; }

 private:
  // Open addressing over twice the colours that fit; a slot holds a
  // colour's index, or kFree.
  static constexpr int kSlotBits = 9;
  static constexpr std::uint16_t kFree = 0xFFFF;

  std::array<std::uint16_t, 1 << kSlotBits> slots_;
  std::vector<std::uint32_t> colours_;
};

}  // namespace quelvar
