/*
 * Finds a character's glyph by binary search over the font's sorted glyphs.
 */
#include "render/BitmapFont.h"

#include <algorithm>

namespace quelvar {

const Glyph& FindGlyph(const BitmapFont& font, char32_t codePoint) {
  const Glyph* end = font.glyphs + font.glyphCount;
  const Glyph* found = std::lower_bound(
      font.glyphs, end, codePoint, [](const Glyph& g, char32_t c) { return g.codePoint < c; });
  // The search may stop at a larger code point or the end.
  return found != end && found->codePoint == codePoint ? *found : font.missing;
}

}  // namespace quelvar
