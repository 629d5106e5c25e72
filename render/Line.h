#pragma once

#include <cstdint>

#include "render/Raster.h"
#include "sim/Canvas.h"

namespace quelvar {

// A line from `from` to `to`, that end point excluded; nothing when they are
// the same point. The line steps pixel by pixel along its major axis (x when
// |dx| >= |dy|, else y) with Bresenham's choice of the minor coordinate: at
// step i of n it is i * |d minor| / n rounded to the nearest, halves towards
// the end point. At each step the pen covers penWidth (>= 1) pixels across
// the major axis starting penWidth / 2 before the line: a 2-pixel line along
// y = 20 covers rows 19 and 20. Exact for any `int` end points; only the
// steps inside the picture are visited.
void DrawLine(Raster& raster, Point from, Point to, std::int64_t penWidth, std::uint32_t color);

}  // namespace quelvar
