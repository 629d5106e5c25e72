#include "render/Triangle.h"

#include <algorithm>

#include "render/WideProduct.h"

namespace quelvar {
namespace {

// Coordinates are doubled so that pixel centres (x + 1/2, y + 1/2) become
// the integers (2x + 1, 2y + 1); half the pen width becomes penWidth.
// Corners lie within 2^25 of the origin and tested pixel centres within
// 2^32 + 1 (they are inside the picture), so differences stay below 2^34,
// dot and cross products of an edge (below 2^26) with them below 2^61, and
// the squares compared below 2^128.
struct Vector {
  std::int64_t x, y;
};
Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y}; }
std::int64_t Dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y; }
std::int64_t Cross(Vector a, Vector b) { return a.x * b.y - a.y * b.x; }
std::uint64_t Magnitude(std::int64_t v) { return static_cast<std::uint64_t>(v < 0 ? -v : v); }

// |offset| <= reach, for reach < 2^32.
bool WithinOfPoint(Vector offset, std::uint64_t reach) {
  const std::uint64_t ax = Magnitude(offset.x), ay = Magnitude(offset.y);
  return ax <= reach && ay <= reach && ax * ax + ay * ay <= reach * reach;
}

// The distance from p to the segment a..b is at most `reach`.
bool WithinOfSegment(Vector p, Vector a, Vector b, std::uint64_t reach) {
  const Vector edge = b - a, offset = p - a;
  const std::int64_t along = Dot(edge, offset);
  const std::int64_t length2 = Dot(edge, edge);
  if (along <= 0) return WithinOfPoint(offset, reach);
  if (along >= length2) return WithinOfPoint(p - b, reach);
  // Distance to the line: |cross| / |edge| <= reach.
  const std::uint64_t cross = Magnitude(Cross(edge, offset));
  return MultiplyWide(cross, cross) <=
         MultiplyWide(reach * reach, static_cast<std::uint64_t>(length2));
}

bool WithinLimit(Point p) {
  return p.x >= -kMaxTriangleCoordinate && p.x <= kMaxTriangleCoordinate &&
         p.y >= -kMaxTriangleCoordinate && p.y <= kMaxTriangleCoordinate;
}

}  // namespace

void DrawTriangle(Raster& raster, const std::array<Point, 3>& corners, std::int64_t penWidth,
                  std::uint32_t pen, std::uint32_t brush) {
  if (!std::all_of(corners.begin(), corners.end(), WithinLimit)) return;
  std::array<Vector, 3> c;
  for (int k = 0; k < 3; ++k) c[k] = {2 * std::int64_t{corners[k].x}, 2 * std::int64_t{corners[k].y}};
  const auto reach = static_cast<std::uint64_t>(penWidth);
  const std::int64_t orientation = Cross(c[1] - c[0], c[2] - c[0]);

  // Pixels whose centres may lie within penWidth / 2 of the triangle.
  const auto [minX, maxX] = std::minmax({corners[0].x, corners[1].x, corners[2].x});
  const auto [minY, maxY] = std::minmax({corners[0].y, corners[1].y, corners[2].y});
  const std::int64_t margin = penWidth / 2 + 1;
  const std::int64_t left = std::max<std::int64_t>(minX - margin, 0);
  const std::int64_t right = std::min<std::int64_t>(maxX + margin, raster.width() - 1);
  const std::int64_t top = std::max<std::int64_t>(minY - margin, 0);
  const std::int64_t bottom = std::min<std::int64_t>(maxY + margin, raster.height() - 1);

  for (std::int64_t y = top; y <= bottom; ++y) {
    for (std::int64_t x = left; x <= right; ++x) {
      const Vector p{2 * x + 1, 2 * y + 1};
      bool onOutline = false, inside = orientation != 0;
      for (int k = 0; k < 3; ++k) {
        const Vector a = c[k], b = c[(k + 1) % 3];
        onOutline = onOutline || WithinOfSegment(p, a, b, reach);
        const std::int64_t side = Cross(b - a, p - a);
        inside = inside && (orientation > 0 ? side > 0 : side < 0);
      }
      if (onOutline)
        raster.Set(x, y, pen);
      else if (inside)
        raster.Set(x, y, brush);
    }
  }
}

}  // namespace quelvar
