/*
 * Decodes the UTF-8 sequence at a position, which must lie inside the text, and moves the position
 * past it. Malformed input moves it by one byte only, so a caller's loop always advances and
 * retries from the next byte.
 */
#include "render/Utf8.h"

namespace quelvar {

char32_t NextCodePoint(std::string_view text, std::size_t& position) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(position);
  if (lead < 0x80) {
    ++position;
    return lead;
  }
  std::size_t length = 0;
  char32_t value = 0, smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    ++position;
    return kInvalidUtf8;
  }
  if (text.size() - position < length) {
    ++position;
    return kInvalidUtf8;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(position + i);
    if ((next & 0xC0) != 0x80) {
      ++position;
      return kInvalidUtf8;
    }
    // Each byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms are refused here: E0 80 80 gives 0, below 0x800.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++position;
    return kInvalidUtf8;
  }
  position += length;
  return value;
}

}  // namespace quelvar
