// Triangles against their definition, pixel by pixel: pen where the pixel
// centre lies within penWidth / 2 of an edge, brush where it lies inside and
// farther from every edge.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "render/Raster.h"
#include "render/Triangle.h"
#include "sim/WideArithmetic.h"
#include "tests/core/RowName.h"

using namespace quelvar;

namespace {

// Plain markers instead of colours. The drawing code stores the values it is given, so its picture
// can be compared directly with the reference.
constexpr std::uint32_t kNone = 0, kPen = 1, kBrush = 2;
constexpr int kSize = 40;

// Twice the picture's coordinates: a corner at x becomes 2x and the centre of pixel x becomes 2x +
// 1, so no halves are needed.
struct Doubled {
  std::int64_t x, y;
};

// In doubled coordinates (pixel centres are odd integers), exactly.
bool WithinHalfPen(Doubled p, Doubled a, Doubled b, std::int64_t penWidth) {
  const std::int64_t ex = b.x - a.x, ey = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
  // along tells where p falls beside the edge: at or below 0 it is before a, at length2 or more
  // past b, and in between the nearest point lies on the edge itself.
  const std::int64_t along = ex * px + ey * py, length2 = ex * ex + ey * ey;
  const auto square = [](std::int64_t v) {
    const auto m = static_cast<std::uint64_t>(v < 0 ? -v : v);
    return MultiplyWide(m, m);
  };
  // Half the pen in doubled coordinates is penWidth itself, so a pen of 2 reaches a squared
  // distance of 4.
  const Uint128 reach2 = MultiplyWide(static_cast<std::uint64_t>(penWidth * penWidth), 1);
  // Nearest to a, which also covers an edge of length zero. The squares here stay far below 2^64,
  // so the low halves are enough.
  if (along <= 0 || length2 == 0) return square(px).lo + square(py).lo <= reach2.lo;
  if (along >= length2) return square(p.x - b.x).lo + square(p.y - b.y).lo <= reach2.lo;
  // The distance squared is the cross product squared over length2, multiplied out to avoid a
  // division; the square can exceed 64 bits. For the edge (1, 9) to (1, 1) and pen 2, pixel (1, 4)
  // gives 256 <= 1024 and is pen, while pixel (2, 4) gives 2304 and is not.
  return square(ex * py - ey * px) <=
         MultiplyWide(static_cast<std::uint64_t>(penWidth * penWidth),
                      static_cast<std::uint64_t>(length2));
}

std::vector<std::uint32_t> Reference(const std::array<Point, 3>& corners, std::int64_t penWidth) {
  std::array<Doubled, 3> c;
  for (int k = 0; k < 3; ++k) c[k] = {2 * std::int64_t{corners[k].x}, 2 * std::int64_t{corners[k].y}};
  const auto cross = [](Doubled o, Doubled a, Doubled b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // The sign tells which way round the corners go, so both orders work. Zero means they lie on one
  // line: there is no inside and only the pen draws.
  const std::int64_t orientation = cross(c[0], c[1], c[2]);
  std::vector<std::uint32_t> pixels(kSize * kSize, kNone);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Doubled p{2 * x + 1, 2 * y + 1};
      bool near = false, inside = orientation != 0;
      for (int k = 0; k < 3; ++k) {
        near = near || WithinHalfPen(p, c[k], c[(k + 1) % 3], penWidth);
        const std::int64_t side = cross(c[k], c[(k + 1) % 3], p);
        // Inside means strictly on the same side of all three edges as the triangle itself. A
        // centre exactly on an edge fails here but already counts as near.
        inside = inside && (orientation > 0 ? side > 0 : side < 0);
      }
      // Near is asked first, so the pen wins over the brush where both apply.
      pixels[static_cast<std::size_t>(y * kSize + x)] = near ? kPen : inside ? kBrush : kNone;
    }
  return pixels;
}

std::vector<std::uint32_t> Drawn(const std::array<Point, 3>& corners, std::int64_t penWidth) {
  std::vector<std::uint32_t> pixels(kSize * kSize, kNone);
  // The raster writes into this vector's memory, which must keep its size until the drawing is
  // done.
  Raster raster(pixels.data(), kSize, kSize);
  DrawTriangle(raster, corners, penWidth, kPen, kBrush);
  return pixels;
}

struct Span {
  const char* name;
  int low, high;  // corner coordinates drawn from [low, high]...
  bool firstNearThePicture;  // ...but the first corner's from [-8, kSize + 8]
};

class TriangleAgainstDefinition : public ::testing::TestWithParam<Span> {};

TEST_P(TriangleAgainstDefinition, RandomTriangles) {
  // mt19937 gives the same numbers on every platform.
  std::mt19937 random(20240601);
  const Span span = GetParam();
  // Both ends are included: -8..48 has 57 values. A plain remainder is used because the results of
  // the standard distributions may differ between libraries.
  const auto from = [&](int low, int high) {
    return low + static_cast<int>(random() % static_cast<std::uint32_t>(high - low + 1));
  };
  const auto coordinate = [&] { return from(span.low, span.high); };
  int drawnOn = 0;
  for (int i = 0; i < 400; ++i) {
    // With very large corners many triangles would miss the small picture and compare blank with
    // blank. One corner near it keeps the edges crossing it.
    const Point first = span.firstNearThePicture ? Point{from(-8, kSize + 8), from(-8, kSize + 8)}
                                                 : Point{coordinate(), coordinate()};
    // Braces evaluate their elements from left to right, so the random numbers reach the same
    // coordinates with every compiler. Function arguments would not promise that order.
    const std::array<Point, 3> corners{first,
                                       Point{coordinate(), coordinate()},
                                       Point{coordinate(), coordinate()}};
    const std::int64_t penWidth = 1 + random() % 7;
    const std::vector<std::uint32_t> drawn = Drawn(corners, penWidth);
    drawnOn += drawn != std::vector<std::uint32_t>(drawn.size(), kNone);
    ASSERT_EQ(drawn, Reference(corners, penWidth))
        << "corners " << corners[0].x << "," << corners[0].y << " " << corners[1].x << ","
        << corners[1].y << " " << corners[2].x << "," << corners[2].y << " pen " << penWidth;
  }
  EXPECT_GT(drawnOn, 300);  // most triangles do cross the picture
}

// Corners up to 2^24 give doubled differences up to 2^26, so the sums of two products stay within
// 2^53 and fit the reference's 64-bit integers.
constexpr int kLimit = 1 << 24;
INSTANTIATE_TEST_SUITE_P(Triangle, TriangleAgainstDefinition,
                         ::testing::Values(Span{"AroundThePicture", -8, kSize + 8, false},
                                           Span{"Small", 10, 16, false},
                                           Span{"UpToTheCoordinateLimit", -kLimit, kLimit, true}),
                         RowName());

}  // namespace
