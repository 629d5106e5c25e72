#include "ui/QImageCanvas.h"

#include <QGlyphRun>
#include <QPen>
#include <QPolygonF>
#include <QRawFont>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/Fonts.h"

namespace quelvar {

namespace {

QColor ToQColor(quelvar::Rgb c) { return QColor(c.r, c.g, c.b); }

constexpr QImage::Format kPictureFormat = QImage::Format_RGB32;

// A convex polygon moved out by `distance` (in by a negative one) along
// its edges' normals. Outward corners whose mitre would reach further than
// twice the distance are cut square across their bisector at the distance.
QPolygonF Offset(const QPolygonF& polygon, qreal distance) {
  const int n = polygon.size();
  qreal twiceArea = 0;
  for (int i = 0; i < n; ++i) {
    const QPointF a = polygon[i], b = polygon[(i + 1) % n];
    twiceArea += a.x() * b.y() - b.x() * a.y();
  }
  const qreal orientation = twiceArea > 0 ? 1 : -1;
  QList<QPointF> normals;  // outward, unit length
  for (int i = 0; i < n; ++i) {
    const QPointF edge = polygon[(i + 1) % n] - polygon[i];
    normals << QPointF(edge.y(), -edge.x()) * (orientation / std::hypot(edge.x(), edge.y()));
  }
  constexpr qreal kMitreLimit = 2;
  QPolygonF result;
  for (int j = 0; j < n; ++j) {
    const QPointF corner = polygon[j];
    const QPointF before = normals[(j + n - 1) % n], after = normals[j];
    const qreal cosine = QPointF::dotProduct(before, after);
    if (distance <= 0 || 2 / (1 + cosine) <= kMitreLimit * kMitreLimit) {
      result << corner + (before + after) * (distance / (1 + cosine));
      continue;
    }
    // u along the bisector, w across it towards `before`; each offset edge
    // meets the cut at distance * tan(alpha / 2) from the bisector, alpha
    // being the angle between the bisector and the edge's normal.
    const QPointF sum = before + after;
    const QPointF u = sum / std::hypot(sum.x(), sum.y());
    const qreal cosAlpha = QPointF::dotProduct(before, u);
    QPointF w = before - u * cosAlpha;
    const qreal sinAlpha = std::hypot(w.x(), w.y());
    w /= sinAlpha;
    const qreal across = distance * (1 - cosAlpha) / sinAlpha;
    result << corner + u * distance + w * across << corner + u * distance - w * across;
  }
  return result;
}

bool IsPrintableAscii(const QString& text) {
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

}  // namespace

QFont QImageCanvas::DefaultFont() {
  static const QFont font = [] {
    QFont font;
    font.setFamilies({DesktopFamily(QStringLiteral("MS Shell Dlg 2")),
                      DesktopFamily(QStringLiteral("MS Sans Serif"))});
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    // Text is set glyph after glyph at its advances, unkerned, as a plain
    // text output of the desktop does.
    font.setKerning(false);
    return font;
  }();
  return font;
}

void QImageCanvas::CreatePicture(int width, int height) {
  if (painter_.isActive()) painter_.end();
  image_ = QImage(width, height, kPictureFormat);
  background_ = QColor(Qt::white);
  penColor_ = Qt::black;
  penWidth_ = 1;
  brushColor_ = Qt::white;
  font_ = DefaultFont();
  rawFont_ = QRawFont();
  fontColor_ = Qt::black;
  penPosition_ = QPoint(0, 0);
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  painter_.setFont(font_);
}

void QImageCanvas::FillBackground(const QRect& except) {
  if (!background_) return;
  for (const QRect& part : QRegion(image_.rect()).subtracted(except))
    painter_.fillRect(part, *background_);
  background_.reset();
}

void QImageCanvas::SetPenColor(quelvar::Rgb color) { penColor_ = ToQColor(color); }
void QImageCanvas::SetPenWidth(int pixels) { penWidth_ = std::max(1, pixels); }
void QImageCanvas::SetBrushColor(quelvar::Rgb color) { brushColor_ = ToQColor(color); }

void QImageCanvas::SetFontHeight(int pixels) {
  font_.setPixelSize(std::max(1, pixels));
  painter_.setFont(font_);
  rawFont_ = QRawFont();
}

void QImageCanvas::SetFontColor(quelvar::Rgb color) { fontColor_ = ToQColor(color); }

void QImageCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const QRect box(x1, y1, x2 - x1, y2 - y1);
  if (box.isEmpty()) return;
  if (penColor_ == brushColor_ && box.contains(image_.rect())) {
    background_ = penColor_;  // the whole picture in one colour, painted later
    return;
  }
  // What the rectangle covers is painted once, by the rectangle.
  FillBackground(box);
  const int inset = std::min(penWidth_, std::min(box.width(), box.height()) / 2);
  const QRect inside = box.adjusted(inset, inset, -inset, -inset);
  if (penColor_ == brushColor_ || inside.isEmpty()) {
    painter_.fillRect(box, penColor_);
    return;
  }
  painter_.fillRect(inside, brushColor_);
  painter_.fillRect(QRect(box.left(), box.top(), box.width(), inset), penColor_);
  painter_.fillRect(QRect(box.left(), inside.bottom() + 1, box.width(), inset), penColor_);
  painter_.fillRect(QRect(box.left(), inside.top(), inset, inside.height()), penColor_);
  painter_.fillRect(QRect(inside.right() + 1, inside.top(), inset, inside.height()), penColor_);
}

void QImageCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  FillBackground();
  // A disc of the pen colour, then the inside of the rim in the brush
  // colour: two solid discs with a 1-pixel outline of their own colour,
  // which the raster engine draws quickly and symmetrically, and a rim
  // that stays inside the box.
  const QRect box(x1, y1, x2 - x1, y2 - y1);
  if (box.isEmpty()) return;
  const auto disc = [this](const QRect& r, const QColor& color) {
    painter_.setPen(QPen(color, 1));
    painter_.setBrush(color);
    painter_.drawEllipse(r.adjusted(0, 0, -1, -1));  // the outline's box
  };
  disc(box, penColor_);
  const QRect inside = box.adjusted(penWidth_, penWidth_, -penWidth_, -penWidth_);
  if (!inside.isEmpty()) disc(inside, brushColor_);
}

void QImageCanvas::MoveTo(int x, int y) { penPosition_ = QPoint(x, y); }

void QImageCanvas::LineTo(int x, int y) {
  FillBackground();
  const QPoint from = penPosition_;
  const QPoint to(x, y);
  penPosition_ = to;
  if (from == to) return;
  // Across the line a pen of width w covers w pixels starting w / 2 before
  // it; along the line, from the start pixel up to the end pixel, excluded.
  const int across = penWidth_ / 2;
  if (from.y() == to.y()) {
    const int left = from.x() < to.x() ? from.x() : to.x() + 1;
    painter_.fillRect(left, from.y() - across, std::abs(to.x() - from.x()), penWidth_, penColor_);
  } else if (from.x() == to.x()) {
    const int top = from.y() < to.y() ? from.y() : to.y() + 1;
    painter_.fillRect(from.x() - across, top, penWidth_, std::abs(to.y() - from.y()), penColor_);
  } else {
    painter_.setPen(QPen(penColor_, penWidth_, Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(from, to);
  }
}

void QImageCanvas::Polygon(const std::array<quelvar::Point, 3>& points) {
  FillBackground();
  // The outline is centred on the edges: the polygon grown by half the pen
  // width in the pen colour, then shrunk by half the pen width in the brush
  // colour. Pixel (x, y) covers [x, x + 1) x [y, y + 1) and is filled when
  // its centre is inside, so a 2-pixel rim on the point x covers the pixels
  // x - 1 and x, like a 2-pixel line.
  QPolygonF polygon;
  for (const auto& p : points) polygon << QPointF(p.x, p.y);
  const qreal half = penWidth_ / 2.0;
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(penColor_);
  painter_.drawPolygon(Offset(polygon, half));
  painter_.setBrush(brushColor_);
  painter_.drawPolygon(Offset(polygon, -half));
}

void QImageCanvas::TextOut(int x, int y, const std::string& text) {
  FillBackground();
  const QString qtext = QString::fromStdString(text);
  const QFontMetrics metrics = painter_.fontMetrics();
  const int baseline = y + metrics.ascent();
  painter_.setPen(fontColor_);
  // Plain ASCII in a font that has all its glyphs is set glyph by glyph at
  // the font's advances, which is what the text layout gives it too, but
  // without shaping it. Anything else goes through the full text layout.
  if (!rawFont_.isValid()) rawFont_ = QRawFont::fromFont(font_);
  const QRawFont& raw = rawFont_;
  if (IsPrintableAscii(qtext) && raw.isValid() &&
      std::all_of(qtext.begin(), qtext.end(), [&](QChar c) { return raw.supportsCharacter(c); })) {
    const QList<quint32> glyphs = raw.glyphIndexesForString(qtext);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(advances.size());
    qreal pen = 0;
    for (const QPointF& advance : advances) {
      positions << QPointF(pen, 0);
      pen += advance.x();
    }
    painter_.fillRect(QRectF(x, y, pen, metrics.height()), brushColor_);
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter_.drawGlyphRun(QPointF(x, baseline), run);
    return;
  }
  painter_.setBackgroundMode(Qt::OpaqueMode);
  painter_.setBackground(brushColor_);
  painter_.drawText(x, baseline, qtext);
  painter_.setBackgroundMode(Qt::TransparentMode);
}

const QImage& QImageCanvas::Finish() {
  FillBackground();
  if (painter_.isActive()) painter_.end();
  return image_;
}

void CopyFrameInto(const QImage& frame, QImage& view) {
  const int width = std::min(frame.width(), view.width());
  const int height = std::min(frame.height(), view.height());
  if (frame.format() == view.format() && frame.depth() == 32) {
    for (int y = 0; y < height; ++y)
      std::memcpy(view.scanLine(y), frame.constScanLine(y), static_cast<size_t>(width) * 4);
    return;
  }
  QPainter painter(&view);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(0, 0), frame, QRect(0, 0, width, height));
}

QImage NewViewPicture(int width, int height) {
  QImage picture(width, height, kPictureFormat);
  picture.fill(Qt::white);
  return picture;
}

}  // namespace quelvar
