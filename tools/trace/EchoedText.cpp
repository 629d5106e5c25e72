/*
 * Makes a string printable on one line. EchoedText takes one UTF-8 sequence at a time from
 * DecodeUtf8, then copies it or, where MustEscape says so, puts Escape's text instead. A byte that
 * starts no well-formed sequence is shown in hexadecimal, and decoding resumes at the next byte.
 */
#include "tools/trace/EchoedText.h"

#include <cstdint>
#include <cstdio>

namespace quelvar {

namespace {

// Length of the well-formed UTF-8 sequence at the start of `text` (its code
// point in `codePoint`), or 0 when it is not one.
size_t DecodeUtf8(std::string_view text, char32_t& codePoint) {
  // The cast keeps bytes from 0x80 up positive where char is signed. `text` must not be empty,
  // which the caller's loop ensures.
  const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // The minimum refuses overlong forms: C0 AF decodes to 0x2F, which is below 0x80.
  if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return 0;
  return length;
}

bool MustEscape(char32_t c) {
  const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
  const bool lineBreak = c == 0x2028 || c == 0x2029;
  const bool bidirectional = c == 0x061C || c == 0x200E || c == 0x200F ||
                             (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
  return control || lineBreak || bidirectional;
}

std::string Escape(char32_t c) {
  switch (c) {
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: break;
  }
  char buffer[12];
  if (c < 0x80) {
    std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned>(c));
  } else {
    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
  }
  return buffer;
}

}  // namespace

std::string EchoedText(std::string_view value) {
  std::string shown;
  size_t characters = 0;
  while (!value.empty()) {
    // Tested only while input remains, so a value of exactly 60 characters gets no ellipsis. An
    // escape counts as one character.
    if (characters == kMaxEchoedCharacters) {
      shown += "\u2026";
      break;
    }
    char32_t c = 0;
    const size_t length = DecodeUtf8(value, c);
    if (length == 0) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<std::uint8_t>(value.front()));
      shown += buffer;
      value.remove_prefix(1);
    } else {
      shown += MustEscape(c) ? Escape(c) : std::string(value.substr(0, length));
      value.remove_prefix(length);
    }
    ++characters;
  }
  return shown;
}

}  // namespace quelvar
