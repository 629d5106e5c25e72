#pragma once

#include <cstddef>
#include <cstdint>

namespace quelvar {

// One character of a bitmap font.
struct Glyph {
  char32_t codePoint = 0;
  std::int32_t advance = 0;  // 1/64 pixel, from this glyph's pen position to the next one's
  // The bitmap's top-left corner, in pixels, relative to the glyph's pen
  // position on the top edge of the text's cell.
  std::int32_t left = 0, top = 0;
  std::int32_t width = 0, height = 0;  // pixels
  // width * height characters, row after row: '#' for ink, anything else
  // for none. Static storage, not owned.
  const char* bitmap = "";
};

// A font of glyph bitmaps at one size: what text is drawn with.
struct BitmapFont {
  std::int32_t pixelHeight = 0;      // the em, pixels
  std::int32_t ascent = 0, descent = 0;  // pixels above and below the baseline
  const Glyph* glyphs = nullptr;     // sorted by code point, not owned
  std::size_t glyphCount = 0;
  Glyph missing;                     // for every character without a glyph
};

// The font's glyph for `codePoint`, or its missing glyph.
const Glyph& FindGlyph(const BitmapFont& font, char32_t codePoint);

}  // namespace quelvar
