/*
 * Draws one text with Qt and with the program's own rasterizer into pictures of equal size, then
 * compares them pixel by pixel. Both start silver and use the same position and colours, so that
 * differences point to glyphs, advances or cell size. Letter turns the pixels into characters for
 * the report.
 */
#include "tools/fontgen/SampleCheck.h"

#include <QImage>
#include <vector>

#include "render/PixelCanvas.h"
#include "render/Raster.h"
#include "render/Text.h"
#include "tools/fontgen/QtText.h"

namespace quelvar::fontgen {
namespace {

constexpr int kWidth = 200, kHeight = 28;
constexpr int kTextX = 5, kTextY = 6;

// A colour other than the three expected ones, such as a blended edge, shows as '?'.
char Letter(std::uint32_t pixel) {
  switch (pixel | 0xFF000000) {
    case PixelOf(kSilver): return '.';
    case PixelOf(kWhite): return '_';
    case PixelOf(kBlue): return '#';
    default: return '?';
  }
}

}  // namespace

int CompareSample(const BitmapFont& font, int pixelHeight, const std::string& text,
                  QString& report) {
  QImage expected(kWidth, kHeight, QImage::Format_RGB32);
  // This must equal kSilver, or the untouched background would count as different.
  expected.fill(QColor(0xC0, 0xC0, 0xC0));
  DrawQtText(expected, kTextX, kTextY, QString::fromStdString(text), FrameQFont(pixelHeight),
             Qt::blue, Qt::white);

  std::vector<std::uint32_t> drawn(kWidth * kHeight, PixelOf(kSilver));
  Raster raster(drawn.data(), kWidth, kHeight);
  DrawText(raster, font, kTextX, kTextY, text, PixelOf(kBlue), PixelOf(kWhite));

  int differences = 0;
  QString qtRows, ownRows;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Alpha is forced to opaque so that Qt's pixel differs by colour alone.
      const std::uint32_t qt = expected.pixel(x, y) | 0xFF000000;
      const std::uint32_t own = drawn[static_cast<std::size_t>(y * kWidth + x)];
      differences += qt != own;
      qtRows += QChar(Letter(qt));
      ownRows += QChar(Letter(own));
    }
    qtRows += '\n';
    ownRows += '\n';
  }
  if (differences > 0)
    report = QStringLiteral("Qt:\n%1rasterizer:\n%2").arg(qtRows, ownRows);
  return differences;
}

}  // namespace quelvar::fontgen
