#include "render/PixelCanvas.h"

#include <algorithm>
#include <cassert>
#include <cstring>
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
  width = std::max(0, width);
  height = std::max(0, height);
  // Up to 2^62 pixels: more than a 32-bit size_t or the vector can hold is
  // refused before anything is allocated.
  const std::uint64_t count = std::uint64_t(width) * std::uint64_t(height);
  if (count > pixels_.max_size()) throw std::bad_alloc();
  pixels_.assign(static_cast<std::size_t>(count), PixelOf(kWhite));
  width_ = width;
  height_ = height;
  penColor_ = PixelOf(kBlack);
  penWidth_ = 1;
  brushColor_ = PixelOf(kWhite);
  fontColor_ = PixelOf(kBlack);
  penPosition_ = Point{0, 0};
}

void PixelCanvas::SetPenColor(Rgb color) { penColor_ = PixelOf(color); }
void PixelCanvas::SetPenWidth(int pixels) { penWidth_ = std::max(1, pixels); }
void PixelCanvas::SetBrushColor(Rgb color) { brushColor_ = PixelOf(color); }
void PixelCanvas::SetFontHeight(int) {}
void PixelCanvas::SetFontColor(Rgb color) { fontColor_ = PixelOf(color); }

void PixelCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Raster raster(pixels_.data(), width_, height_);
  DrawRectangle(raster, {x1, y1, x2, y2}, penWidth_, penColor_, brushColor_);
}

void PixelCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Raster raster(pixels_.data(), width_, height_);
  DrawEllipse(raster, {x1, y1, x2, y2}, penWidth_, penColor_, brushColor_);
}

void PixelCanvas::MoveTo(int x, int y) { penPosition_ = Point{x, y}; }

void PixelCanvas::LineTo(int x, int y) {
  Raster raster(pixels_.data(), width_, height_);
  DrawLine(raster, penPosition_, Point{x, y}, penWidth_, penColor_);
  penPosition_ = Point{x, y};
}

void PixelCanvas::Polygon(const std::array<Point, 3>& points) {
  Raster raster(pixels_.data(), width_, height_);
  DrawTriangle(raster, points, penWidth_, penColor_, brushColor_);
}

void PixelCanvas::TextOut(int x, int y, const std::string& text) {
  Raster raster(pixels_.data(), width_, height_);
  DrawText(raster, FrameFont(), x, y, text, fontColor_, brushColor_);
}

std::uint32_t PixelCanvas::pixel(int x, int y) const {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void CopyPicture(const PixelCanvas& frame, std::uint32_t* view, int viewWidth, int viewHeight) {
  const int width = std::min(frame.width(), viewWidth);
  const int height = std::min(frame.height(), viewHeight);
  if (view == nullptr || width <= 0 || height <= 0) return;
  for (int y = 0; y < height; ++y)
    std::memcpy(view + static_cast<std::size_t>(y) * static_cast<std::size_t>(viewWidth),
                frame.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width()),
                static_cast<std::size_t>(width) * sizeof(std::uint32_t));
}

}  // namespace quelvar
