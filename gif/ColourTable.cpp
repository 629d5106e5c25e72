/*
 * Finds or assigns a colour's index by hashing with linear probing.
 */
#include "gif/ColourTable.h"

namespace quelvar {

int ColourTable::IndexOf(std::uint32_t rgb) {
  std::uint32_t slot = (rgb * 2654435761u) >> (32 - kSlotBits);
  // Must reach a free slot, since at most 256 of 512 fill.
  while (slots_[slot] != kFree) {
    if (colours_[slots_[slot]] == rgb) return slots_[slot];
    slot = (slot + 1) & ((1u << kSlotBits) - 1);
  }
  if (size() == kMaxColours) return -1;
  slots_[slot] = static_cast<std::uint16_t>(colours_.size());
  colours_.push_back(rgb);
  return slots_[slot];
}

}  // namespace quelvar
