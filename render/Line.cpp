#include "render/Line.h"

#include <algorithm>

namespace quelvar {

void DrawLine(Raster& raster, Point from, Point to, std::int64_t penWidth, std::uint32_t color) {
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  const std::int64_t dy = std::int64_t{to.y} - from.y;
  if (dx == 0 && dy == 0) return;
  const bool alongX = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const std::int64_t major = alongX ? dx : dy, minor = alongX ? dy : dx;
  const std::int64_t majorStart = alongX ? from.x : from.y;
  const std::int64_t minorStart = alongX ? from.y : from.x;
  const std::int64_t majorLimit = alongX ? raster.width() : raster.height();
  const std::int64_t majorStep = major > 0 ? 1 : -1, minorStep = minor < 0 ? -1 : 1;
  // Both below 2^32: the sums and products below stay inside 64 bits.
  const std::int64_t n = major * majorStep, m = minor * minorStep;

  // Steps i in [0, n) whose major coordinate majorStart + majorStep * i lies
  // in [0, majorLimit).
  std::int64_t first = 0, last = n - 1;
  if (majorStep > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorLimit - 1 - majorStart);
  } else {
    first = std::max(first, majorStart - (majorLimit - 1));
    last = std::min(last, majorStart);
  }
  if (first > last) return;

  // The minor offset at step i is the quotient of N = 2 i m + n by 2n.
  // i * m < 2^64 but 2 i m may not be, so the first quotient is found from
  // i * m = q n + r as q + (2r + n) / 2n; from there N grows by 2m a step.
  const std::uint64_t product = static_cast<std::uint64_t>(first) * static_cast<std::uint64_t>(m);
  const auto un = static_cast<std::uint64_t>(n);
  const std::uint64_t rest = 2 * (product % un) + un;
  auto offset = static_cast<std::int64_t>(product / un + rest / (2 * un));
  auto remainder = static_cast<std::int64_t>(rest % (2 * un));

  const std::int64_t before = penWidth / 2;
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t along = majorStart + majorStep * i;
    const std::int64_t across = minorStart + minorStep * offset - before;
    if (alongX)
      raster.Fill({along, across, along + 1, across + penWidth}, color);
    else
      raster.FillRow(along, across, across + penWidth, color);
    remainder += 2 * m;
    if (remainder >= 2 * n) {
      remainder -= 2 * n;
      ++offset;
    }
  }
}

}  // namespace quelvar
