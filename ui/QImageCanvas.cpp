#include "QImageCanvas.h"

#include <QFontMetrics>
#include <QPen>
#include <QPolygon>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cstring>

namespace {

QColor ToQColor(quelvar::Rgb c) { return QColor(c.r, c.g, c.b); }

constexpr QImage::Format kPictureFormat = QImage::Format_RGB32;

}  // namespace

QFont QImageCanvas::DefaultFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Shell Dlg 2"), QStringLiteral("MS Sans Serif"),
                    QStringLiteral("DejaVu Sans")});
  font.setPixelSize(11);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

void QImageCanvas::CreatePicture(int width, int height) {
  if (painter_.isActive()) painter_.end();
  image_ = QImage(width, height, kPictureFormat);
  image_.fill(Qt::white);
  penColor_ = Qt::black;
  penWidth_ = 1;
  brushColor_ = Qt::white;
  font_ = DefaultFont();
  fontColor_ = Qt::black;
  penPosition_ = QPoint(0, 0);
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  painter_.setFont(font_);
  ApplyPen();
}

void QImageCanvas::ApplyPen() {
  QPen pen(penColor_, penWidth_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  painter_.setPen(pen);
  painter_.setBrush(brushColor_);
}

void QImageCanvas::SetPenColor(quelvar::Rgb color) {
  penColor_ = ToQColor(color);
  ApplyPen();
}

void QImageCanvas::SetPenWidth(int pixels) {
  penWidth_ = std::max(1, pixels);
  ApplyPen();
}

void QImageCanvas::SetBrushColor(quelvar::Rgb color) {
  brushColor_ = ToQColor(color);
  ApplyPen();
}

void QImageCanvas::SetFontHeight(int pixels) {
  font_.setPixelSize(std::max(1, pixels));
  painter_.setFont(font_);
}

void QImageCanvas::SetFontColor(quelvar::Rgb color) { fontColor_ = ToQColor(color); }

void QImageCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  painter_.fillRect(x1, y1, w, h, penColor_);
  const int inset = std::min(penWidth_, std::min(w, h) / 2);
  if (w > 2 * inset && h > 2 * inset)
    painter_.fillRect(x1 + inset, y1 + inset, w - 2 * inset, h - 2 * inset, brushColor_);
}

void QImageCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  // A pen of width w strokes a path centred on the outline; moving the path
  // in by w / 2 keeps the whole stroke inside the box.
  const qreal half = penWidth_ / 2.0;
  painter_.drawEllipse(QRectF(x1 + half, y1 + half, x2 - x1 - penWidth_, y2 - y1 - penWidth_));
}

void QImageCanvas::MoveTo(int x, int y) { penPosition_ = QPoint(x, y); }

void QImageCanvas::LineTo(int x, int y) {
  const QPoint from = penPosition_;
  const QPoint to(x, y);
  penPosition_ = to;
  if (from == to) return;
  // Across the line a pen of width w covers w pixels starting w / 2 before
  // it; along the line, from the start pixel up to the end pixel, excluded.
  const int across = from.y() == to.y() || from.x() == to.x() ? penWidth_ / 2 : 0;
  if (from.y() == to.y()) {
    const int left = from.x() < to.x() ? from.x() : to.x() + 1;
    painter_.fillRect(left, from.y() - across, std::abs(to.x() - from.x()), penWidth_, penColor_);
  } else if (from.x() == to.x()) {
    const int top = from.y() < to.y() ? from.y() : to.y() + 1;
    painter_.fillRect(from.x() - across, top, penWidth_, std::abs(to.y() - from.y()), penColor_);
  } else {
    painter_.drawLine(from, to);
  }
}

void QImageCanvas::Polygon(const std::array<quelvar::Point, 3>& points) {
  QPolygon polygon;
  for (const auto& p : points) polygon << QPoint(p.x, p.y);
  painter_.drawPolygon(polygon);
}

void QImageCanvas::TextOut(int x, int y, const std::string& text) {
  const QString qtext = QString::fromStdString(text);
  const QFontMetrics metrics = painter_.fontMetrics();
  painter_.fillRect(x, y, metrics.horizontalAdvance(qtext), metrics.height(), brushColor_);
  painter_.setPen(fontColor_);
  painter_.drawText(x, y + metrics.ascent(), qtext);
  ApplyPen();
}

const QImage& QImageCanvas::Finish() {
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
