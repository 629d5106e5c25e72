#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "render/Raster.h"
#include "sim/Canvas.h"

namespace quelvar {

// The drawing operations of a frame in plain C++, into 32-bit pixels it owns,
// with the same pixels on every platform.
//
// Pixel rules, besides those of Canvas:
//  - Every operation is clipped to the picture: whatever lies outside it is
//    left out, for any `int` coordinates. Before CreatePicture the picture
//    is 0 x 0 and nothing is drawn.
//  - A pen width below 1 draws as 1.
//  - Rectangle: the pixels less than the pen width from the box's edges are
//    the pen's, the rest the brush's; a box at most twice the pen width
//    across is all pen.
//  - Ellipse: the pixels whose centres lie inside or on the ellipse
//    inscribed in the box are the pen's, those inside or on the one
//    inscribed in the box inset by the pen width the brush's.
//  - LineTo: Bresenham's line along the major axis, the end point excluded,
//    the pen covering its width across that axis, starting half the width
//    (rounded down) before the line (render/Line.h).
//  - Polygon: the outline is centred on the edges with round joins, the
//    inside filled with the brush (render/Triangle.h). Triangles with a
//    corner coordinate beyond +-2^24 are not drawn.
//  - TextOut: the frame font (render/FrameFont.h), 14 pixels; the cell is
//    the font's ascent + descent high (16 pixels) and as wide as the
//    glyphs' advances (render/Text.h). That is the only font: a font height
//    other than 14 draws the same 14-pixel text.
class PixelCanvas final : public Canvas {
 public:
  PixelCanvas() = default;
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;

  // A new picture, white, width x height pixels (a size below 0 counts as 0).
  // A picture whose pixels do not fit in memory is 0 x 0.
  void CreatePicture(int width, int height) override;
  void SetPenColor(Rgb color) override;
  void SetPenWidth(int pixels) override;
  void SetBrushColor(Rgb color) override;
  void SetFontHeight(int pixels) override;
  void SetFontColor(Rgb color) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polygon(const std::array<Point, 3>& points) override;
  void TextOut(int x, int y, const std::string& text) override;

  int width() const { return width_; }
  int height() const { return height_; }
  // The picture row after row, width() pixels a row, each 0xFFRRGGBB (in
  // memory on little-endian machines: blue, green, red, 255, the layout of
  // QImage::Format_RGB32). Valid until the next CreatePicture or the end of
  // the canvas.
  const std::uint32_t* pixels() const;
  // For tests; (x, y) inside the picture.
  std::uint32_t pixel(int x, int y) const;

 private:
  // Room for `count` pixels; false when there is none.
  bool Allocate(std::uint64_t count);
  Raster Pixels() const { return Raster(pixels_.get(), width_, height_); }

  // Painted white by CreatePicture.
  std::unique_ptr<std::uint32_t[]> pixels_;
  std::size_t capacity_ = 0;  // pixels allocated
  int width_ = 0, height_ = 0;
  std::uint32_t penColor_ = 0, brushColor_ = 0, fontColor_ = 0;
  int penWidth_ = 1;
  Point penPosition_;
};

// A colour as a pixel: 0xFFRRGGBB.
constexpr std::uint32_t PixelOf(Rgb c) {
  return 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

// Copies the top-left part of `frame` that fits into `view` (viewWidth x
// viewHeight pixels, viewWidth a row) to the view's (0, 0); the rest of the
// view is left as it is.
void CopyPicture(const PixelCanvas& frame, std::uint32_t* view, int viewWidth, int viewHeight);

}  // namespace quelvar
