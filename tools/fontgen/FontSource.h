#pragma once

#include <QString>
#include <QStringList>
#include <map>

#include "tools/fontgen/CapturedFont.h"

namespace quelvar::fontgen {

// The locales (by name) that write each decimal separator character.
using SeparatorLocales = std::map<char32_t, QStringList>;

// The C++ source of render/FrameFont.cpp for `font`: the glyph table as
// ASCII-art bitmaps and FrameFont(), with a header that says where it comes
// from and how to make it again.
QString FrameFontSource(const CapturedFont& font, const SeparatorLocales& separators);

}  // namespace quelvar::fontgen
