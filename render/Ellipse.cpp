#include "render/Ellipse.h"

#include <algorithm>
#include <cmath>

#include "sim/WideArithmetic.h"

namespace quelvar {

// Which pixels an ellipse covers: the sign of its implicit equation at each
// pixel centre, evaluated exactly in integers (the filled form of the
// midpoint algorithm). For the ellipse inscribed in a box W x H pixels, in
// coordinates doubled so that pixel centres and the ellipse's centre are
// integers, pixel x of row y has
//   u = 2x + 1 - (left + right),  v = 2y + 1 - (top + bottom),
// and its centre lies inside or on the ellipse when
//   u^2 / W^2 + v^2 / H^2 <= 1,  that is  u^2 H^2 <= W^2 (H^2 - v^2).
// Inside the box |u| < W and |v| < H, both below 2^32, so each square fits
// 64 bits and each product 128 bits. A row's pixels inside form one run,
// symmetric in u, found from the largest u that passes the test.
RowSpan EllipseRow(const Box& box, std::int64_t y) {
  if (box.Empty()) return {};
  const std::int64_t v = 2 * y + 1 - (box.top + box.bottom);
  const auto w = static_cast<std::uint64_t>(box.Width());
  const auto h = static_cast<std::uint64_t>(box.Height());
  const auto absV = static_cast<std::uint64_t>(v < 0 ? -v : v);
  if (absV >= h) return {};
  const Uint128 limit = MultiplyWide(w * w, h * h - absV * absV);
  const auto inside = [&](std::int64_t u) {
    const auto absU = static_cast<std::uint64_t>(u);
    return MultiplyWide(absU * absU, h * h) <= limit;
  };
  // u has the parity of W + 1; a floating-point estimate of the largest u,
  // then exact steps of 2 to it.
  const std::int64_t parity = static_cast<std::int64_t>((w + 1) % 2);
  auto u = static_cast<std::int64_t>(static_cast<double>(w) *
                                     std::sqrt(static_cast<double>(h * h - absV * absV)) /
                                     static_cast<double>(h));
  u = std::min<std::int64_t>(u, static_cast<std::int64_t>(w));
  if ((u - parity) % 2 != 0) --u;
  while (u + 2 < static_cast<std::int64_t>(w) && inside(u + 2)) u += 2;
  while (u >= 0 && !inside(u)) u -= 2;
  if (u < 0) return {};
  const std::int64_t sum = box.left + box.right - 1;  // x = (u + sum) / 2, exactly
  return {(sum - u) / 2, (sum + u) / 2 + 1};
}

void DrawEllipse(Raster& raster, const Box& box, std::int64_t penWidth, std::uint32_t pen,
                 std::uint32_t brush) {
  if (box.Empty()) return;
  const Box inner = box.Inset(penWidth);
  const std::int64_t top = std::max<std::int64_t>(box.top, 0);
  const std::int64_t bottom = std::min<std::int64_t>(box.bottom, raster.height());
  for (std::int64_t y = top; y < bottom; ++y) {
    const RowSpan outer = EllipseRow(box, y);
    RowSpan filling = pen == brush ? RowSpan{} : EllipseRow(inner, y);
    if (filling.end <= filling.begin) {
      raster.FillRow(y, outer.begin, outer.end, pen);
      continue;
    }
    raster.FillRow(y, outer.begin, filling.begin, pen);
    raster.FillRow(y, filling.begin, filling.end, brush);
    raster.FillRow(y, filling.end, outer.end, pen);
  }
}

}  // namespace quelvar
