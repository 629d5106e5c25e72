#pragma once

#include <QString>
#include <string>

#include "render/BitmapFont.h"

namespace quelvar::fontgen {

// Draws the UTF-8 `text` twice on a silver picture, blue on a white cell: by
// DrawQtText in FrameQFont(pixelHeight), and by the rasterizer's DrawText in
// `font`. Returns how many pixels differ; when some do, `report` shows both
// pictures.
int CompareSample(const BitmapFont& font, int pixelHeight, const std::string& text,
                  QString& report);

}  // namespace quelvar::fontgen
