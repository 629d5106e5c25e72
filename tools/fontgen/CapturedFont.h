#pragma once

#include <QFont>
#include <QString>
#include <string>
#include <vector>

#include "render/BitmapFont.h"

namespace quelvar::fontgen {

// A glyph as Qt draws it, with the family of the font it came from.
struct CapturedGlyph {
  char32_t codePoint = 0;
  int advance = 0;  // 1/64 pixel
  int left = 0, top = 0, width = 0, height = 0;
  std::string bitmap;  // as Glyph::bitmap: '#' ink, '.' none
  QString family;
};

struct CapturedFont {
  QString family;
  int pixelHeight = 0, ascent = 0, descent = 0;
  std::vector<CapturedGlyph> glyphs;  // sorted by code point
  CapturedGlyph missing;
};

// The frame font as Qt draws it (QtText.h): FrameQFont(pixelHeight), each of
// `codePoints` drawn alone by DrawQtText, and the font's missing glyph (glyph 0) drawn as it
// draws plain text. Characters the font lacks come from the fallback font Qt
// picks. Fails (returns false, `error` says why) when an advance is not a
// whole number of 1/64 pixel.
bool CaptureFont(int pixelHeight, std::vector<char32_t> codePoints, CapturedFont& font,
                 QString& error);

// `font` as a BitmapFont that points into it and into `glyphs`.
BitmapFont ViewOf(const CapturedFont& font, std::vector<Glyph>& glyphs);

}  // namespace quelvar::fontgen
