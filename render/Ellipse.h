#pragma once

#include <cstdint>

#include "render/Raster.h"

namespace quelvar {

// The pixels of row y whose centres lie inside or on the ellipse inscribed in
// `box`: begin <= x < end, empty when end <= begin. Exact for every box whose
// sides are at most 2^32 - 1 pixels long (any box with `int` corners).
struct RowSpan {
  std::int64_t begin = 0, end = 0;
};
RowSpan EllipseRow(const Box& box, std::int64_t y);

// The ellipse inscribed in `box`, its outline inside the box: the pixels of
// the ellipse inscribed in `box` that are not in the one inscribed in `box`
// inset by penWidth (>= 1) are the pen's, those of the inner one the brush's.
void DrawEllipse(Raster& raster, const Box& box, std::int64_t penWidth, std::uint32_t pen,
                 std::uint32_t brush);

}  // namespace quelvar
