/*
 * Parses step lists strictly and answers membership by binary search. Parse checks the items from
 * left to right, then sorts and merges their ranges, because Contains relies on sorted ranges that
 * do not overlap. ParseWholeNumber shares the digit parser but handles the sign itself.
 */
#include "tools/trace/FrameList.h"

#include <algorithm>
#include <charconv>

namespace quelvar {

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::int64_t> ParseDigits(std::string_view text) {
  // from_chars alone would accept a leading minus and stop quietly at the first other character.
  // Overflow is left for it to report.
  if (!AllDigits(text)) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  // Only one sign is removed: "+-5" leaves "-5", which ParseDigits refuses.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  const auto magnitude = ParseDigits(text);
  if (!magnitude) return std::nullopt;
  return negative ? -*magnitude : *magnitude;
}

FrameList FrameList::All(std::int32_t lastStep) {
  FrameList list;
  list.ranges_.push_back({0, lastStep});
  return list;
}

std::optional<FrameList> FrameList::Parse(std::string_view list, std::int32_t lastStep,
                                          std::string& badItem) {
  FrameList result;
  std::string_view rest = list;
  while (true) {
    const size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    const size_t dash = item.find('-');
    const auto first = ParseDigits(item.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : ParseDigits(item.substr(dash + 1));
    // Digits cannot give a negative number, so these tests keep both ends within 0..lastStep and
    // the casts below lose nothing. Empty items, as in "1,,2", fail here, and so does "1-2-3",
    // whose second part is "2-3".
    if (!first || !last || *last < *first || *last > lastStep) {
      badItem = std::string(item);
      return std::nullopt;
    }
    result.ranges_.push_back({static_cast<std::int32_t>(*first), static_cast<std::int32_t>(*last)});
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }

  auto& ranges = result.ranges_;
  std::sort(ranges.begin(), ranges.end(),
            [](const Range& a, const Range& b) { return a.first < b.first; });
  size_t kept = 0;
  for (const Range& range : ranges) {
    // "5,1-3,4" sorts to 1-3, 4, 5 and ends as 1-5, since 4 <= 3 + 1 and then 5 <= 4 + 1.
    if (kept > 0 && range.first <= ranges[kept - 1].last + 1) {
      ranges[kept - 1].last = std::max(ranges[kept - 1].last, range.last);
    } else {
      // `kept` never passes the range being read, so this overwrites no unread entry.
      ranges[kept++] = range;
    }
  }
  ranges.resize(kept);
  return result;
}

bool FrameList::Contains(std::int32_t step) const {
  // Only the last range starting at or before `step` can hold it: with 25 and 100-120, step 50 is
  // tested against 25 alone.
  const auto after = std::upper_bound(ranges_.begin(), ranges_.end(), step,
                                      [](std::int32_t s, const Range& r) { return s < r.first; });
  return after != ranges_.begin() && step <= std::prev(after)->last;
}

}  // namespace quelvar
