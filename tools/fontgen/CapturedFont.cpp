#include "tools/fontgen/CapturedFont.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "tools/fontgen/QtText.h"

namespace quelvar::fontgen {
namespace {

// Glyphs are drawn this far from the picture's edges, which leaves room for
// any ink that reaches out of its cell.
constexpr int kMargin = 24;
constexpr int kPictureSize = 96;
constexpr QRgb kInk = 0xFF000000;

// The black pixels of `image` as a glyph whose pen position is at (kMargin,
// kMargin) on the top edge of the cell.
void TakeInk(const QImage& image, CapturedGlyph& glyph) {
  int minX = image.width(), minY = image.height(), maxX = -1, maxY = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) | 0xFF000000) == kInk) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  if (maxX < 0) return;  // no ink, as for a space
  glyph.left = minX - kMargin;
  glyph.top = minY - kMargin;
  glyph.width = maxX - minX + 1;
  glyph.height = maxY - minY + 1;
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x)
      glyph.bitmap += (image.pixel(x, y) | 0xFF000000) == kInk ? '#' : '.';
}

bool ToUnits(qreal advance, int& units) {
  const qreal scaled = advance * 64;
  units = static_cast<int>(std::lround(scaled));
  return scaled == units;
}

bool CaptureCharacter(int pixelHeight, char32_t codePoint, CapturedGlyph& glyph, QString& error) {
  const QString text = QString::fromUcs4(&codePoint, 1);
  glyph.codePoint = codePoint;

  // Its advance and font as the text layout gives them.
  QTextLayout layout(text, FrameQFont(pixelHeight));
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1) {
    error = QStringLiteral("U+%1 is not one glyph").arg(quint32(codePoint), 4, 16, QChar('0'));
    return false;
  }
  const QRawFont raw = runs[0].rawFont();
  glyph.family = raw.familyName();
  if (!ToUnits(raw.advancesForGlyphIndexes(runs[0].glyphIndexes())[0].x(), glyph.advance)) {
    error = QStringLiteral("U+%1: advance not in 1/64 pixel").arg(quint32(codePoint), 4, 16, QChar('0'));
    return false;
  }

  // Its ink as the frames' text was drawn: black glyph on a white cell on
  // silver.
  QImage image(kPictureSize, kPictureSize, QImage::Format_RGB32);
  image.fill(QColor(0xC0, 0xC0, 0xC0));
  DrawQtText(image, kMargin, kMargin, text, FrameQFont(pixelHeight), Qt::black, Qt::white);
  TakeInk(image, glyph);
  return true;
}

// Glyph 0, drawn as the frames' plain text was drawn: a glyph run at the
// baseline, antialiasing off.
bool CaptureMissingGlyph(int pixelHeight, CapturedGlyph& glyph, QString& error) {
  const QFont font = FrameQFont(pixelHeight);
  const QRawFont raw = QRawFont::fromFont(font);
  glyph.family = raw.familyName();
  const QList<quint32> indexes{0};
  if (!ToUnits(raw.advancesForGlyphIndexes(indexes)[0].x(), glyph.advance)) {
    error = QStringLiteral("missing glyph: advance not in 1/64 pixel");
    return false;
  }
  QImage image(kPictureSize, kPictureSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(Qt::black);
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes(indexes);
  run.setPositions({QPointF(0, 0)});
  painter.drawGlyphRun(QPointF(kMargin, kMargin + QFontMetrics(font).ascent()), run);
  painter.end();
  TakeInk(image, glyph);
  return true;
}

}  // namespace

bool CaptureFont(int pixelHeight, std::vector<char32_t> codePoints, CapturedFont& font,
                 QString& error) {
  const QFontMetrics metrics(FrameQFont(pixelHeight));
  font.family = QRawFont::fromFont(FrameQFont(pixelHeight)).familyName();
  font.pixelHeight = pixelHeight;
  font.ascent = metrics.ascent();
  font.descent = metrics.descent();
  std::sort(codePoints.begin(), codePoints.end());
  codePoints.erase(std::unique(codePoints.begin(), codePoints.end()), codePoints.end());
  font.glyphs.resize(codePoints.size());
  for (std::size_t i = 0; i < codePoints.size(); ++i)
    if (!CaptureCharacter(pixelHeight, codePoints[i], font.glyphs[i], error)) return false;
  return CaptureMissingGlyph(pixelHeight, font.missing, error);
}

BitmapFont ViewOf(const CapturedFont& font, std::vector<Glyph>& glyphs) {
  const auto view = [](const CapturedGlyph& g) {
    return Glyph{g.codePoint, g.advance, g.left, g.top, g.width, g.height, g.bitmap.c_str()};
  };
  glyphs.clear();
  for (const CapturedGlyph& g : font.glyphs) glyphs.push_back(view(g));
  return BitmapFont{font.pixelHeight, font.ascent, font.descent, glyphs.data(), glyphs.size(),
                    view(font.missing)};
}

}  // namespace quelvar::fontgen
