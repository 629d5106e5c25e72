#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

// The steps whose frames are written, held as ranges: a list of any length
// costs its ranges, never one entry per step.
class FrameList {
 public:
  // Every step from 0 to `lastStep`.
  static FrameList All(std::int32_t lastStep);

  // Reads step numbers and ranges such as "0,25,100-120": items separated by
  // commas, each a number or two joined by '-', digits only, the second not
  // below the first, all within 0..lastStep. On failure gives nullopt and
  // sets `badItem` to the first item that is wrong.
  static std::optional<FrameList> Parse(std::string_view list, std::int32_t lastStep,
                                        std::string& badItem);

  bool Contains(std::int32_t step) const;

 private:
  struct Range {
    std::int32_t first, last;  // inclusive
  };
  std::vector<Range> ranges_;  // sorted, disjoint and not adjacent
};

// A whole number written as an optional single sign then digits only; no
// spaces, no base prefix, no fraction. nullopt when `text` is anything else
// or does not fit in 64 bits.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

}  // namespace quelvar
