#pragma once

#include <cstdint>

#include "render/Raster.h"

namespace quelvar {

// The box filled with `brush` and outlined with `pen`: the pixels less than
// penWidth (>= 1) pixels from the box's edges are the pen's, so the outline
// lies inside the box; a box no more than 2 * penWidth across is all pen.
void DrawRectangle(Raster& raster, const Box& box, std::int64_t penWidth, std::uint32_t pen,
                   std::uint32_t brush);

}  // namespace quelvar
