/*
 * Holds one pixel buffer and the current pen, brush, font colour and pen position, and passes each
 * drawing call to a shape routine through a Raster that clips to the picture. CreatePicture comes
 * first: it sizes the buffer and resets that state, which the setters then change for later calls.
 * CopyPicture copies the pixels out.
 */
#include "render/PixelCanvas.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <new>

#include "render/Ellipse.h"
#include "render/FrameFont.h"
#include "render/Line.h"
#include "render/Raster.h"
#include "render/Rectangle.h"
#include "render/Text.h"
#include "render/Triangle.h"

namespace quelvar {

void PixelCanvas::CreatePicture(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // A failure leaves the size at 0 x 0, so later drawing is clipped to nothing and never reaches a
  // null buffer.
  if (!Allocate(std::uint64_t(width_) * std::uint64_t(height_))) width_ = height_ = 0;
  Pixels().Fill(Box{0, 0, width_, height_}, PixelOf(kWhite));
  penColor_ = PixelOf(kBlack);
  penWidth_ = 1;
  brushColor_ = PixelOf(kWhite);
  fontColor_ = PixelOf(kBlack);
  penPosition_ = Point{0, 0};
}

bool PixelCanvas::Allocate(std::uint64_t count) {
  // The buffer is kept for smaller pictures: 10 x 10 after 20 x 20 reuses the 400 pixels.
  if (count <= capacity_) return true;
  // Up to 2^62 pixels: more bytes than a size_t can count (on 32-bit
  // platforms, over 2^29 pixels) is refused before anything is allocated.
  if (count > std::numeric_limits<std::ptrdiff_t>::max() / sizeof(std::uint32_t)) return false;
  // Not initialized: CreatePicture paints every pixel.
  pixels_.reset(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(count)]);
  // A failed allocation has already released the old pixels; with the old capacity kept, a later
  // smaller picture would pass the first check with a null buffer.
  capacity_ = pixels_ ? static_cast<std::size_t>(count) : 0;
  return pixels_ != nullptr;
}

void PixelCanvas::SetPenColor(Rgb color) { penColor_ = PixelOf(color); }
void PixelCanvas::SetPenWidth(int pixels) { penWidth_ = std::max(1, pixels); }
void PixelCanvas::SetBrushColor(Rgb color) { brushColor_ = PixelOf(color); }
void PixelCanvas::SetFontHeight(int) {}
void PixelCanvas::SetFontColor(Rgb color) { fontColor_ = PixelOf(color); }

void PixelCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  const Box box{x1, y1, x2, y2};
  Raster raster = Pixels();
  DrawRectangle(raster, box, penWidth_, penColor_, brushColor_);
}

void PixelCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Raster raster = Pixels();
  DrawEllipse(raster, {x1, y1, x2, y2}, penWidth_, penColor_, brushColor_);
}

void PixelCanvas::MoveTo(int x, int y) { penPosition_ = Point{x, y}; }

void PixelCanvas::LineTo(int x, int y) {
  Raster raster = Pixels();
  DrawLine(raster, penPosition_, Point{x, y}, penWidth_, penColor_);
  penPosition_ = Point{x, y};
}

void PixelCanvas::Polygon(const std::array<Point, 3>& points) {
  Raster raster = Pixels();
  DrawTriangle(raster, points, penWidth_, penColor_, brushColor_);
}

void PixelCanvas::TextOut(int x, int y, const std::string& text) {
  Raster raster = Pixels();
  // The brush colour fills the text's cell behind the ink.
  DrawText(raster, FrameFont(), x, y, text, fontColor_, brushColor_);
}

const std::uint32_t* PixelCanvas::pixels() const { return pixels_.get(); }

std::uint32_t PixelCanvas::pixel(int x, int y) const {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  return pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void CopyPicture(const PixelCanvas& frame, std::uint32_t* view, int viewWidth, int viewHeight) {
  const int width = std::min(frame.width(), viewWidth);
  const int height = std::min(frame.height(), viewHeight);
  if (view == nullptr || width <= 0 || height <= 0) return;
  // Row lengths may differ: from a 100-wide frame to an 80-wide view, each row copies 80 pixels,
  // then the source moves on by 100 and the target by 80.
  for (int y = 0; y < height; ++y)
    std::memcpy(view + static_cast<std::size_t>(y) * static_cast<std::size_t>(viewWidth),
                frame.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width()),
                static_cast<std::size_t>(width) * sizeof(std::uint32_t));
}

}  // namespace quelvar
