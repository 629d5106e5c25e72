/*
 * Draws text through Qt with antialiasing off. FrameQFont supplies the font, and DrawQtText puts
 * the text on a filled cell by one of two routes. Plain ASCII that the raw font covers is placed
 * glyph by glyph from its advances; other text goes to Qt's layout, which can use fallback fonts.
 */
#include "tools/fontgen/QtText.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <algorithm>

#include "ui/fonts/FontFamilies.h"

namespace quelvar::fontgen {
namespace {

bool IsPrintableAscii(const QString& text) {
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

}  // namespace

QFont FrameQFont(int pixelHeight) {
  QFont font;
  font.setFamilies({DesktopFamily(QStringLiteral("MS Shell Dlg 2")),
                    DesktopFamily(QStringLiteral("MS Sans Serif"))});
  // Pixels rather than points keep the size independent of the screen's resolution.
  font.setPixelSize(pixelHeight);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setKerning(false);
  return font;
}

void DrawQtText(QImage& image, int x, int y, const QString& text, const QFont& font,
                const QColor& ink, const QColor& cell) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(ink);
  const QFontMetrics metrics = painter.fontMetrics();
  const int baseline = y + metrics.ascent();
  const QRawFont raw = QRawFont::fromFont(font);
  // A QRawFont has no fallback, so one unsupported character sends the whole text to drawText
  // below.
  if (IsPrintableAscii(text) && raw.isValid() &&
      std::all_of(text.begin(), text.end(), [&](QChar c) { return raw.supportsCharacter(c); })) {
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    qreal pen = 0;
    // Each glyph starts where the advances before it end: advances 7, 4 and 7 give positions 0, 7
    // and 11 and a cell 18 wide.
    for (const QPointF& advance : advances) {
      positions << QPointF(pen, 0);
      pen += advance.x();
    }
    // drawGlyphRun paints no background, so the cell is filled first.
    painter.fillRect(QRectF(x, y, pen, metrics.height()), cell);
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(x, baseline), run);
    return;
  }
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(cell);
  painter.drawText(x, baseline, text);
}

}  // namespace quelvar::fontgen
