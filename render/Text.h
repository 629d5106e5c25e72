#pragma once

#include <cstdint>
#include <string_view>

#include "render/BitmapFont.h"
#include "render/Raster.h"

namespace quelvar {

// The width of the cell of `utf8` in `font`: the sum of its glyphs' advances,
// rounded to the nearest pixel, halves up.
std::int64_t TextWidth(const BitmapFont& font, std::string_view utf8);

// UTF-8 text in a bitmap font. Its cell, TextWidth wide and ascent + descent
// high, with its top-left corner at (x, y), is filled with `cellColor`; then
// the glyphs' ink is drawn in `inkColor`, glyph after glyph at their
// advances, each at its pen position rounded down to a whole pixel. Ink may
// reach out of the cell. A character the font lacks, and each byte that does
// not begin a well-formed UTF-8 sequence, is drawn as the font's missing
// glyph.
void DrawText(Raster& raster, const BitmapFont& font, std::int64_t x, std::int64_t y,
              std::string_view utf8, std::uint32_t inkColor, std::uint32_t cellColor);

}  // namespace quelvar
