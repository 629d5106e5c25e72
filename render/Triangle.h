#pragma once

#include <array>
#include <cstdint>

#include "render/Raster.h"
#include "sim/Canvas.h"

namespace quelvar {

// Triangles whose corners have a coordinate beyond +-kMaxTriangleCoordinate
// are not drawn: up to it the pixel tests below are exact in 64- and 128-bit
// integers whatever the picture's size and the pen's width.
constexpr std::int64_t kMaxTriangleCoordinate = std::int64_t{1} << 24;

// A triangle filled with `brush` and outlined with `pen` centred on its edges
// with round joins: a pixel is the pen's when its centre lies within
// penWidth / 2 of an edge (distance <= penWidth / 2), the brush's when its
// centre is inside the triangle and farther than that from every edge, and
// left as it is otherwise. penWidth >= 1. A triangle whose corners lie on one
// line has no inside and is drawn as its outline.
void DrawTriangle(Raster& raster, const std::array<Point, 3>& corners, std::int64_t penWidth,
                  std::uint32_t pen, std::uint32_t brush);

}  // namespace quelvar
