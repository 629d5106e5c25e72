#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

#include "render/PixelCanvas.h"

namespace quelvar::testing {

// One letter a pixel: the colours the tests draw with.
inline char LetterOf(std::uint32_t pixel) {
  switch (pixel) {
    case PixelOf(kWhite): return '.';
    case PixelOf(kRed): return '#';
    case PixelOf(kBlue): return 'o';
    case PixelOf(kSilver): return 's';
    case PixelOf(kBlack): return 'k';
    default: return '?';
  }
}

// The picture as text, a line a row, a letter a pixel (LetterOf).
inline std::string PixelMap(const PixelCanvas& canvas) {
  std::string map;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) map += LetterOf(canvas.pixel(x, y));
    map += '\n';
  }
  return map;
}

// A box of pixels, x1 <= x < x2 and y1 <= y < y2, as the Canvas boxes are.
struct PixelBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool empty() const { return x2 <= x1 || y2 <= y1; }
  bool contains(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
  friend bool operator==(PixelBox a, PixelBox b) {
    return (a.empty() && b.empty()) ||
           (a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2);
  }
  friend std::ostream& operator<<(std::ostream& out, PixelBox b) {
    return out << "(" << b.x1 << ", " << b.y1 << ", " << b.x2 << ", " << b.y2 << ")";
  }
};

// The smallest box holding every pixel of `color` inside `area`; empty if
// there is none.
inline PixelBox BoxOf(const PixelCanvas& canvas, Rgb color, PixelBox area) {
  PixelBox box{area.x2, area.y2, area.x1, area.y1};
  bool found = false;
  for (int y = area.y1; y < area.y2; ++y)
    for (int x = area.x1; x < area.x2; ++x)
      if (canvas.pixel(x, y) == PixelOf(color)) {
        found = true;
        box = {std::min(box.x1, x), std::min(box.y1, y), std::max(box.x2, x + 1),
               std::max(box.y2, y + 1)};
      }
  return found ? box : PixelBox{};
}

inline PixelBox WholeOf(const PixelCanvas& canvas) {
  return {0, 0, canvas.width(), canvas.height()};
}

}  // namespace quelvar::testing
