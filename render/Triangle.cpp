#include "render/Triangle.h"

#include <algorithm>
#include <cmath>

#include "sim/WideArithmetic.h"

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

// The largest n with n * n <= value (value < 2^126): a floating-point
// estimate, then exact steps to it.
std::uint64_t SquareRootDown(Uint128 value) {
  auto n = static_cast<std::uint64_t>(
      std::sqrt(std::ldexp(static_cast<double>(value.hi), 64) + static_cast<double>(value.lo)));
  while (!(MultiplyWide(n, n) <= value)) --n;
  while (MultiplyWide(n + 1, n + 1) <= value) ++n;
  return n;
}

// |offset| <= reach, for reach < 2^32.
bool WithinOfPoint(Vector offset, std::uint64_t reach) {
  const std::uint64_t ax = Magnitude(offset.x), ay = Magnitude(offset.y);
  return ax <= reach && ay <= reach && ax * ax + ay * ay <= reach * reach;
}

// One side of the triangle, from `a` to `b`, and how near to it the pen
// reaches.
class Edge {
 public:
  Edge(Vector a, Vector b, std::uint64_t reach)
      : a_(a), b_(b), direction_(b - a), length2_(Dot(direction_, direction_)), reach_(reach),
        // The distance to the line, |cross| / |direction|, is at most reach
        // when |cross| <= reach * |direction|; |cross| is an integer, so
        // when |cross| <= floor(sqrt(reach^2 * length2)).
        crossLimit_(SquareRootDown(MultiplyWide(reach * reach, static_cast<std::uint64_t>(length2_)))) {}

  // The distance from p to the segment is at most the reach.
  bool Near(Vector p) const {
    const Vector offset = p - a_;
    const std::int64_t along = Dot(direction_, offset);
    if (along <= 0) return WithinOfPoint(offset, reach_);
    if (along >= length2_) return WithinOfPoint(p - b_, reach_);
    return Magnitude(Cross(direction_, offset)) <= crossLimit_;
  }

  // Which side of the edge's line p lies on: the sign of the cross product.
  std::int64_t Side(Vector p) const { return Cross(direction_, p - a_); }

 private:
  Vector a_, b_, direction_;
  std::int64_t length2_;
  std::uint64_t reach_;
  std::uint64_t crossLimit_;
};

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
  const std::array<Edge, 3> edges{Edge(c[0], c[1], reach), Edge(c[1], c[2], reach),
                                  Edge(c[2], c[0], reach)};
  // Positive when the corners run clockwise on the screen (y downwards), 0
  // when they lie on one line.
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
      const bool onOutline = edges[0].Near(p) || edges[1].Near(p) || edges[2].Near(p);
      const bool inside = orientation != 0 && std::all_of(edges.begin(), edges.end(), [&](const Edge& e) {
                            return orientation > 0 ? e.Side(p) > 0 : e.Side(p) < 0;
                          });
      if (onOutline)
        raster.Set(x, y, pen);
      else if (inside)
        raster.Set(x, y, brush);
    }
  }
}

}  // namespace quelvar
