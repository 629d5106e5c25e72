// The ellipse's pixels: exact for every box, round and even at the sizes a
// frame draws.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "render/Ellipse.h"
#include "render/PixelCanvas.h"

using namespace quelvar;

namespace {

// Every box up to 40 x 40, at even and odd places: the rows' runs are the
// pixels whose centres pass the ellipse's equation, evaluated pixel by pixel
// with doubled coordinates in 64-bit integers (exact at this size).
TEST(Ellipse, RowsHoldExactlyThePixelCentresInside) {
  for (const std::int64_t left : {-3, 0, 5})
    for (const std::int64_t top : {-2, 1})
      for (std::int64_t w = 1; w <= 40; ++w)
        for (std::int64_t h = 1; h <= 40; ++h) {
          const Box box{left, top, left + w, top + h};
          for (std::int64_t y = top - 1; y <= top + h; ++y) {
            const RowSpan span = EllipseRow(box, y);
            const std::int64_t v = 2 * y + 1 - (box.top + box.bottom);
            for (std::int64_t x = left - 1; x <= left + w; ++x) {
              const std::int64_t u = 2 * x + 1 - (box.left + box.right);
              const bool inside = y >= top && y < top + h && x >= left && x < left + w &&
                                  u * u * h * h + v * v * w * w <= w * w * h * h;
              ASSERT_EQ(inside, x >= span.begin && x < span.end)
                  << "box " << w << " x " << h << " at " << left << "," << top << ", pixel "
                  << x << "," << y;
            }
          }
        }
}

// The box of every int: 2^32 - 1 pixels square, products near 2^128.
TEST(Ellipse, RowsOfTheLargestBoxAreExact) {
  const Box box{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  const RowSpan middle = EllipseRow(box, -1);  // v = 0
  EXPECT_EQ(middle.begin, INT_MIN);
  EXPECT_EQ(middle.end, INT_MAX);
  // The top row, |v| = W - 1: u^2 <= 2W - 1, so |u| <= 92680 (u even).
  const RowSpan top = EllipseRow(box, INT_MIN);
  EXPECT_EQ(top.begin, -46341);
  EXPECT_EQ(top.end, 46340);
  EXPECT_EQ(EllipseRow(box, INT_MAX).end, EllipseRow(box, INT_MAX).begin);  // below the box
}

class BallOutline : public ::testing::TestWithParam<int> {};

// A frame's ball: radius r, pen 2, red on a white picture.
TEST_P(BallOutline, IsRoundAndEven) {
  const int r = GetParam(), size = 2 * r;
  PixelCanvas canvas;
  canvas.CreatePicture(size + 2, size + 2);
  canvas.SetPenColor(kRed);
  canvas.SetPenWidth(2);
  canvas.SetBrushColor(kBlue);
  canvas.Ellipse(1, 1, 1 + size, 1 + size);
  const auto at = [&](int x, int y) { return canvas.pixel(1 + x, 1 + y); };  // in the box
  const std::uint32_t pen = PixelOf(kRed), brush = PixelOf(kBlue), none = PixelOf(kWhite);

  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The eight symmetries of the square.
      ASSERT_EQ(at(x, y), at(size - 1 - x, y)) << x << "," << y;
      ASSERT_EQ(at(x, y), at(x, size - 1 - y)) << x << "," << y;
      ASSERT_EQ(at(x, y), at(y, x)) << x << "," << y;
      // The rim is closed: no inside pixel touches an outside one.
      if (at(x, y) == brush) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
          ASSERT_NE(canvas.pixel(1 + x + dx, 1 + y + dy), none) << x << "," << y;
      }
    }
  // Touches the box's sides with two pixels, exactly two thick there.
  EXPECT_EQ(at(0, r - 1), pen);
  EXPECT_EQ(at(0, r), pen);
  EXPECT_EQ(at(1, r), pen);
  EXPECT_EQ(at(2, r), brush);
  EXPECT_EQ(at(r, 0), pen);
  EXPECT_EQ(at(r, 1), pen);
  EXPECT_EQ(at(r, 2), brush);
  EXPECT_EQ(canvas.pixel(0, r), none);

  // Convex and without thin places: from the top row to the middle the
  // outline's first pixel moves left (or stays) on each row, both at the
  // outer and at the inner edge, and the rim is at least two pixels wide.
  int outerBefore = size, innerBefore = size;
  for (int y = 0; y < r; ++y) {
    int outer = 0, inner = size;
    while (outer < size && at(outer, y) == none) ++outer;
    for (int x = outer; x < size; ++x)
      if (at(x, y) == brush) {
        inner = x;
        break;
      }
    EXPECT_LE(outer, outerBefore) << "row " << y;
    if (inner < size) {
      EXPECT_LE(inner, innerBefore) << "row " << y;
      EXPECT_GE(inner - outer, 2) << "row " << y;
      innerBefore = inner;
    }
    outerBefore = outer;
  }
}

INSTANTIATE_TEST_SUITE_P(Ellipse, BallOutline, ::testing::Range(15, 28),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Radius" + std::to_string(info.param);
                         });

}  // namespace
