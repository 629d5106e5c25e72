#pragma once

#include <algorithm>
#include <cstdint>

namespace quelvar {

// A box of pixels in 64-bit coordinates, so that boxes built from any `int`
// coordinates, moved or inset by any `int`, are held exactly. It covers
// left <= x < right and top <= y < bottom; it is empty when either range is.
struct Box {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;

  bool Empty() const { return right <= left || bottom <= top; }
  std::int64_t Width() const { return right - left; }
  std::int64_t Height() const { return bottom - top; }
  // The box moved in by `d` pixels on every side (out for a negative d).
  Box Inset(std::int64_t d) const { return {left + d, top + d, right - d, bottom - d}; }
};

// The pixels of a picture, width x height 32-bit pixels row after row, seen
// for drawing. It does not own them. Every write is clipped to the picture:
// whatever lies outside it is left out.
class Raster {
 public:
  Raster(std::uint32_t* pixels, int width, int height)
      : pixels_(pixels), width_(std::max(0, width)), height_(std::max(0, height)) {}

  int width() const { return width_; }
  int height() const { return height_; }

  // Pixels begin <= x < end of row y.
  void FillRow(std::int64_t y, std::int64_t begin, std::int64_t end, std::uint32_t color) {
    if (y < 0 || y >= height_) return;
    begin = std::max<std::int64_t>(begin, 0);
    end = std::min<std::int64_t>(end, width_);
    if (begin >= end) return;
    std::uint32_t* row = pixels_ + y * width_;
    std::fill(row + begin, row + end, color);
  }

  void Fill(const Box& box, std::uint32_t color) {
    const std::int64_t top = std::max<std::int64_t>(box.top, 0);
    const std::int64_t bottom = std::min<std::int64_t>(box.bottom, height_);
    for (std::int64_t y = top; y < bottom; ++y) FillRow(y, box.left, box.right, color);
  }

  void Set(std::int64_t x, std::int64_t y, std::uint32_t color) { FillRow(y, x, x + 1, color); }

 private:
  std::uint32_t* pixels_;
  int width_, height_;
};

}  // namespace quelvar
