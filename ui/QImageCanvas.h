#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRawFont>
#include <optional>

#include "sim/Canvas.h"

namespace quelvar {

// The drawing operations on a QImage with QPainter, antialiasing off, giving
// the pixels the frame is designed for: boxes exclude their right and bottom
// edges, outlines stay inside their boxes, lines exclude their end point.
class QImageCanvas final : public quelvar::Canvas {
 public:
  QImageCanvas() = default;
  QImageCanvas(const QImageCanvas&) = delete;
  QImageCanvas& operator=(const QImageCanvas&) = delete;

  void CreatePicture(int width, int height) override;
  void SetPenColor(quelvar::Rgb color) override;
  void SetPenWidth(int pixels) override;
  void SetBrushColor(quelvar::Rgb color) override;
  void SetFontHeight(int pixels) override;
  void SetFontColor(quelvar::Rgb color) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polygon(const std::array<quelvar::Point, 3>& points) override;
  void TextOut(int x, int y, const std::string& text) override;

  // Ends drawing and gives the finished picture (32-bit RGB).
  const QImage& Finish();

  // The font a new picture starts with: the platform's dialog font.
  static QFont DefaultFont();

 private:
  // Paints the background colour that is still pending, except where
  // `except` will be painted over at once.
  void FillBackground(const QRect& except = QRect());

  QImage image_;
  // A colour the whole picture is to have, not painted yet: white for a new
  // picture, or the colour of a rectangle that covers it all. Painting it
  // waits for the next operation, so that what that covers is painted once.
  std::optional<QColor> background_;
  QPainter painter_;
  QColor penColor_;
  int penWidth_ = 1;
  QColor brushColor_;
  QFont font_;
  QRawFont rawFont_;  // font_'s glyphs, looked up when text is first drawn
  QColor fontColor_;
  QPoint penPosition_;
};

// Copies `frame` into `view` with its top-left corner at (0, 0); whatever of
// the frame lies outside the view is left out.
void CopyFrameInto(const QImage& frame, QImage& view);

// A new picture for an image view of the given size, white.
QImage NewViewPicture(int width, int height);

}  // namespace quelvar
