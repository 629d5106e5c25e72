#include "render/Text.h"

#include "render/Utf8.h"

namespace quelvar {
namespace {

constexpr std::int64_t kAdvanceUnits = 64;  // per pixel

// Calls visit(glyph, pen) for each glyph of `utf8`, pen being its pen position
// in 1/64 pixel from the start; returns the pen position after the last.
template <typename Visit>
std::int64_t ForEachGlyph(const BitmapFont& font, std::string_view utf8, Visit visit) {
  std::int64_t pen = 0;
  for (std::size_t position = 0; position < utf8.size();) {
    const Glyph& glyph = FindGlyph(font, NextCodePoint(utf8, position));
    visit(glyph, pen);
    pen += glyph.advance;
  }
  return pen;
}

void DrawGlyph(Raster& raster, const Glyph& glyph, std::int64_t x, std::int64_t y,
               std::uint32_t color) {
  const char* ink = glyph.bitmap;
  for (std::int64_t row = 0; row < glyph.height; ++row)
    for (std::int64_t column = 0; column < glyph.width; ++column)
      if (*ink++ == '#') raster.Set(x + glyph.left + column, y + glyph.top + row, color);
}

}  // namespace

std::int64_t TextWidth(const BitmapFont& font, std::string_view utf8) {
  const std::int64_t total = ForEachGlyph(font, utf8, [](const Glyph&, std::int64_t) {});
  return (total + kAdvanceUnits / 2) / kAdvanceUnits;
}

void DrawText(Raster& raster, const BitmapFont& font, std::int64_t x, std::int64_t y,
              std::string_view utf8, std::uint32_t inkColor, std::uint32_t cellColor) {
  raster.Fill({x, y, x + TextWidth(font, utf8), y + font.ascent + font.descent}, cellColor);
  ForEachGlyph(font, utf8, [&](const Glyph& glyph, std::int64_t pen) {
    DrawGlyph(raster, glyph, x + pen / kAdvanceUnits, y, inkColor);
  });
}

}  // namespace quelvar
