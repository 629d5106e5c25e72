#pragma once

#include <cstddef>
#include <string_view>

namespace quelvar {

// Stands for a byte that does not begin a well-formed UTF-8 sequence: not a
// code point of Unicode.
constexpr char32_t kInvalidUtf8 = 0xFFFFFFFF;

// The character of `text` that starts at byte `position`, which then moves to
// the next one. A byte that does not begin a well-formed sequence (a stray
// continuation byte, a truncated or overlong sequence, a surrogate, a value
// beyond U+10FFFF) gives kInvalidUtf8 and moves on by one byte.
// position < text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& position);

}  // namespace quelvar
