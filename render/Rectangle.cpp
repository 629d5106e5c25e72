/*
 * Paints a box as four pen bands around a brush middle, the bands not overlapping.
 */
#include "render/Rectangle.h"

namespace quelvar {

void DrawRectangle(Raster& raster, const Box& box, std::int64_t penWidth, std::uint32_t pen,
                   std::uint32_t brush) {
  if (box.Empty()) return;
  const Box inside = box.Inset(penWidth);
  // Without a middle the bands must be skipped: a pen wider than the box would put inside.top
  // below box.bottom.
  if (pen == brush || inside.Empty()) {
    raster.Fill(box, pen);
    return;
  }
  raster.Fill({box.left, box.top, box.right, inside.top}, pen);
  raster.Fill({box.left, inside.top, inside.left, inside.bottom}, pen);
  raster.Fill(inside, brush);
  raster.Fill({inside.right, inside.top, box.right, inside.bottom}, pen);
  raster.Fill({box.left, inside.bottom, box.right, box.bottom}, pen);
}

}  // namespace quelvar
