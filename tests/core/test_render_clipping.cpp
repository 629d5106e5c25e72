// PixelCanvas with input beyond the picture: every operation draws what lies
// inside the picture and nothing else, for any int coordinates, sizes and
// pen widths. Run under the sanitize preset, these also show that nothing is
// written outside the pixels.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "render/PixelCanvas.h"
#include "tests/core/PixelMaps.h"
#include "tests/core/RowName.h"

using namespace quelvar;
using quelvar::testing::PixelMap;

namespace {

// A triangle with a corner past this limit is left out as a whole, not clipped; the two triangle
// limit cases below test both sides of it.
constexpr int kLimit = 1 << 24;  // the largest triangle corner coordinate drawn

// Pen and font share red, so outlines and text both show as '#' in the maps, while fills show as
// 'o'. The pen width is left alone, so a case that needs another width sets it itself.
void SetTools(Canvas& canvas) {
  canvas.SetPenColor(kRed);
  canvas.SetBrushColor(kBlue);
  canvas.SetFontColor(kRed);
}

// --- Shapes across the picture's edges: the picture shows the same pixels as
// the same part of a larger picture.

struct WindowCase {
  const char* name;
  // Each case adds dx and dy to every coordinate, so one lambda can draw the same shape on both
  // the small and the large picture.
  std::function<void(Canvas&, int dx, int dy)> draw;  // moved by (dx, dy)
};

// Coordinates are relative to a 20 x 20 window. The boxes, lines and triangle stay within -20 to
// 39, so the larger picture with its margin of 20 holds them whole and can serve as the reference.
const WindowCase kWindowCases[] = {
    {"RectangleAcrossTheLeftEdge",
     [](Canvas& c, int dx, int dy) { c.Rectangle(dx - 7, dy + 3, dx + 6, dy + 12); }},
    {"EllipseAcrossACorner", [](Canvas& c, int dx, int dy) { c.Ellipse(dx - 9, dy - 5, dx + 9, dy + 11); }},
    {"EllipseAcrossEveryEdge",
     [](Canvas& c, int dx, int dy) { c.Ellipse(dx - 3, dy - 2, dx + 23, dy + 21); }},
    {"LineThroughThePicture",
     [](Canvas& c, int dx, int dy) {
       c.SetPenWidth(3);
       c.MoveTo(dx - 15, dy + 25);
       c.LineTo(dx + 30, dy - 6);
     }},
    {"SteepLineAcrossTheBottomEdge",
     [](Canvas& c, int dx, int dy) {
       c.MoveTo(dx + 4, dy + 14);
       c.LineTo(dx + 9, dy + 35);
     }},
    {"TriangleAcrossTheRightEdge",
     [](Canvas& c, int dx, int dy) {
       c.SetPenWidth(2);
       c.Polygon({Point{dx + 30, dy + 8}, Point{dx + 14, dy + 16}, Point{dx + 14, dy}});
     }},
    {"TextAcrossTheRightEdge", [](Canvas& c, int dx, int dy) { c.TextOut(dx + 6, dy + 3, " v1 = 4.00"); }},
    {"TextAcrossTheLeftAndBottomEdges",
     [](Canvas& c, int dx, int dy) { c.TextOut(dx - 11, dy + 9, "-3,75"); }},
};

class ClippedToTheWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ClippedToTheWindow, ShowsWhatALargerPictureShowsThere) {
  // The large picture is 60 x 60, and the window is its part from (20, 20) to (39, 39). Window
  // pixel (0, 0) is therefore compared with large pixel (20, 20).
  constexpr int kSize = 20, kMargin = 20;
  PixelCanvas small, large;
  small.CreatePicture(kSize, kSize);
  large.CreatePicture(kSize + 2 * kMargin, kSize + 2 * kMargin);
  SetTools(small);
  SetTools(large);
  GetParam().draw(small, 0, 0);
  GetParam().draw(large, kMargin, kMargin);
  // Two blank windows would also compare equal. This flag makes a case fail if it never puts a
  // pixel other than white into the window.
  bool drawnInside = false;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      ASSERT_EQ(small.pixel(x, y), large.pixel(x + kMargin, y + kMargin)) << x << "," << y;
      drawnInside = drawnInside || small.pixel(x, y) != PixelOf(kWhite);
    }
  EXPECT_TRUE(drawnInside);  // the case does cross the picture
}

INSTANTIATE_TEST_SUITE_P(Clipping, ClippedToTheWindow, ::testing::ValuesIn(kWindowCases),
                         RowName());

// --- Coordinates and pen widths at the ends of int, on an 8 x 6 picture.

struct ExtremeCase {
  const char* name;
  std::function<void(Canvas&)> draw;
  const char* expected;  // '.' white, '#' red pen, 'o' blue brush
};

// The expected maps hold six rows of eight letters, each row ended by a newline, matching the 8 x
// 6 canvas of the ExtremeInput test.
const char* const kUntouched =
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n";
const char* const kAllBrush =
    "oooooooo\n"
    "oooooooo\n"
    "oooooooo\n"
    "oooooooo\n"
    "oooooooo\n"
    "oooooooo\n";
const char* const kAllPen =
    "########\n"
    "########\n"
    "########\n"
    "########\n"
    "########\n"
    "########\n";

// Distances between these coordinates reach INT_MAX - INT_MIN = 2^32 - 1, which does not fit in an
// int. Clipping arithmetic has to be done in a wider type, as signed overflow is undefined
// behaviour.
const ExtremeCase kExtremeCases[] = {
    {"RectangleOverEverything",
     [](Canvas& c) {
       // All four outline bands lie at the ends of int, far outside the picture, so only the fill
       // can be seen.
       c.SetPenWidth(2);
       c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
     },
     kAllBrush},
    {"RectangleWithItsRightEdgeInside",
     [](Canvas& c) {
       c.SetPenWidth(2);
       // The right edge is exclusive: with right = 5 the last column of the box is 4, and the pen
       // of width 2 goes inwards over columns 3 and 4.
       c.Rectangle(INT_MIN, INT_MIN, 5, INT_MAX);
     },
     "ooo##...\n"
     "ooo##...\n"
     "ooo##...\n"
     "ooo##...\n"
     "ooo##...\n"
     "ooo##...\n"},
    {"RectangleOfTwoRowsAcrossEverything",
     [](Canvas& c) {
       c.SetPenWidth(2);
       // The box has only rows 2 and 3, which the pen of width 2 covers completely, so no row is
       // left for the brush.
       c.Rectangle(INT_MIN, 2, INT_MAX, 4);
     },
     "........\n"
     "........\n"
     "########\n"
     "########\n"
     "........\n"
     "........\n"},
    {"RectangleFarAway", [](Canvas& c) { c.Rectangle(INT_MAX - 3, INT_MAX - 3, INT_MAX, INT_MAX); },
     kUntouched},
    {"NegativeBoxes",
     [](Canvas& c) {
       // A box whose right is less than its left, or whose bottom is less than its top, draws
       // nothing; the corners are not swapped into order.
       c.Rectangle(6, 5, 1, 1);
       c.Ellipse(6, 5, 1, 1);
       c.Rectangle(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
       c.Ellipse(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
     },
     kUntouched},
    {"EmptyBoxes",
     [](Canvas& c) {
       // With exclusive right and bottom edges, equal coordinates enclose no pixel, so not even
       // the outline appears, however long the other side is.
       c.Rectangle(2, 2, 2, 5);
       c.Ellipse(2, 2, 5, 2);
       c.Rectangle(INT_MIN, 3, INT_MAX, 3);
       c.Ellipse(4, INT_MIN, 4, INT_MAX);
     },
     kUntouched},
    {"EllipseOverEverything",
     [](Canvas& c) {
       c.SetPenWidth(2);
       c.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
     },
     kAllBrush},
    // 2^32 - 1 pixels wide and 4 high: the picture lies at its middle, where
    // the outline is one pixel thick on the top and bottom rows.
    {"EllipseFlatAcrossEverything", [](Canvas& c) { c.Ellipse(INT_MIN, 1, INT_MAX, 5); },
     "........\n"
     "########\n"
     "oooooooo\n"
     "oooooooo\n"
     "########\n"
     "........\n"},
    {"EllipseFarAway", [](Canvas& c) { c.Ellipse(INT_MIN, INT_MIN, INT_MIN + 9, INT_MIN + 9); },
     kUntouched},
    {"LineAlongEverything",
     [](Canvas& c) {
       c.SetPenWidth(2);
       // A pen of even width takes its extra row on the side of smaller y: width 2 at y = 3 covers
       // rows 2 and 3.
       c.MoveTo(INT_MIN, 3);
       c.LineTo(INT_MAX, 3);
     },
     "........\n"
     "........\n"
     "########\n"
     "########\n"
     "........\n"
     "........\n"},
    {"LineUpAlongEverything",
     [](Canvas& c) {
       // This runs from the largest y to the smallest, so the step is negative and its total
       // length is again 2^32 - 1.
       c.MoveTo(4, INT_MAX);
       c.LineTo(4, INT_MIN);
     },
     "....#...\n"
     "....#...\n"
     "....#...\n"
     "....#...\n"
     "....#...\n"
     "....#...\n"},
    {"LineDiagonalAcrossEverything",
     [](Canvas& c) {
       c.MoveTo(INT_MIN, INT_MIN);
       c.LineTo(INT_MAX, INT_MAX);
     },
     "#.......\n"
     ".#......\n"
     "..#.....\n"
     "...#....\n"
     "....#...\n"
     ".....#..\n"},
    // Slope 1/2 over 2^32 - 2 pixels: y = (x + 1) / 2 rounded down here.
    {"LineHalfSlopeAcrossEverything",
     [](Canvas& c) {
       // The exact height at column x is x / 2, and a half goes to the larger y: x = 1 gives 0.5
       // and row 1, x = 2 gives row 1, x = 3 gives 1.5 and row 2.
       c.MoveTo(INT_MIN, -(1 << 30));
       c.LineTo(INT_MAX - 1, (1 << 30) - 1);
     },
     "#.......\n"
     ".##.....\n"
     "...##...\n"
     ".....##.\n"
     ".......#\n"
     "........\n"},
    {"LineFarAway",
     [](Canvas& c) {
       c.MoveTo(INT_MIN, INT_MAX);
       c.LineTo(INT_MAX, INT_MAX - 5);
     },
     kUntouched},
    {"WidestPenLine",
     [](Canvas& c) {
       // The pen widens a horizontal line only up and down. Columns 0 to 4 fill from top to
       // bottom, while column 5, the excluded end point, and those after it stay white.
       c.SetPenWidth(INT_MAX);
       c.MoveTo(0, 3);
       c.LineTo(5, 3);
     },
     "#####...\n"
     "#####...\n"
     "#####...\n"
     "#####...\n"
     "#####...\n"
     "#####...\n"},
    {"WidestPenRectangle",
     [](Canvas& c) {
       // The outline of a rectangle grows inwards only, so even the widest pen stays in columns 1
       // to 6 and rows 1 to 4. It leaves no room for the brush.
       c.SetPenWidth(INT_MAX);
       c.Rectangle(1, 1, 7, 5);
     },
     "........\n"
     ".######.\n"
     ".######.\n"
     ".######.\n"
     ".######.\n"
     "........\n"},
    {"WidestPenEllipse",
     [](Canvas& c) {
       c.SetPenWidth(INT_MAX);
       c.Ellipse(0, 0, 8, 6);
     },
     "..####..\n"
     ".######.\n"
     "########\n"
     "########\n"
     ".######.\n"
     "..####..\n"},
    {"WidestPenTriangle",
     [](Canvas& c) {
       // Unlike the rectangle and the ellipse, a polygon does not keep its pen inside the shape:
       // the widened edges spill over the entire picture.
       c.SetPenWidth(INT_MAX);
       c.Polygon({Point{2, 2}, Point{5, 2}, Point{3, 4}});
     },
     kAllPen},
    {"PenWidthZeroDrawsAsOne",
     [](Canvas& c) {
       c.SetPenWidth(0);
       c.MoveTo(1, 1);
       c.LineTo(5, 1);
       // Negative widths are treated like zero and draw one pixel thick. Both lines cover columns
       // 1 to 4, as the end point at 5 is not drawn.
       c.SetPenWidth(INT_MIN);
       c.MoveTo(1, 3);
       c.LineTo(5, 3);
     },
     "........\n"
     ".####...\n"
     "........\n"
     ".####...\n"
     "........\n"
     "........\n"},
    {"TriangleAtTheCoordinateLimit",
     [](Canvas& c) { c.Polygon({Point{-kLimit, -kLimit}, Point{kLimit, 0}, Point{-kLimit, kLimit}}); },
     kAllBrush},
    {"TriangleBeyondTheCoordinateLimit",
     [](Canvas& c) {
       // One coordinate is a single pixel past the limit, first in x and then in y. Either is
       // enough to drop a triangle that would otherwise cover the picture, as the case above
       // shows.
       c.Polygon({Point{-kLimit - 1, -kLimit}, Point{kLimit, 0}, Point{-kLimit, kLimit}});
       c.Polygon({Point{-kLimit, -kLimit}, Point{kLimit, 0}, Point{-kLimit, kLimit + 1}});
       c.Polygon({Point{INT_MIN, INT_MIN}, Point{INT_MAX, 0}, Point{0, INT_MAX}});
     },
     kUntouched},
    {"TextFarAway",
     [](Canvas& c) {
       c.TextOut(INT_MAX, 0, " v1 = 4.00");
       c.TextOut(INT_MIN, 0, " v1 = 4.00");
       c.TextOut(0, INT_MAX, " v1 = 4.00");
       c.TextOut(0, INT_MIN, " v1 = 4.00");
       // Starting one short of INT_MAX makes the position of later glyph pixels exceed int unless
       // it is computed in a wider type. Bytes of 0xFF are also negative where plain char is
       // signed.
       c.TextOut(INT_MAX - 1, INT_MAX - 1, "\xFF\xFF");
     },
     kUntouched},
};

class ExtremeInput : public ::testing::TestWithParam<ExtremeCase> {};

TEST_P(ExtremeInput, DrawsWhatLiesInside) {
  PixelCanvas canvas;
  canvas.CreatePicture(8, 6);
  SetTools(canvas);
  GetParam().draw(canvas);
  // The whole map is compared, so a stray pixel fails the case just as a missing one does.
  EXPECT_EQ(PixelMap(canvas), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Clipping, ExtremeInput, ::testing::ValuesIn(kExtremeCases), RowName());

// --- Pictures with no pixels.

// Every operation, with coordinates inside and outside a small picture.
void DrawEverything(Canvas& c) {
  SetTools(c);
  for (int penWidth : {1, 2, INT_MAX}) {
    c.SetPenWidth(penWidth);
    c.Rectangle(0, 0, 10, 10);
    c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    c.Ellipse(-3, -3, 7, 7);
    c.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    c.MoveTo(-5, -5);
    c.LineTo(5, 5);
    // This line starts at (5, 5), where the previous LineTo left the current position, and runs to
    // opposite ends of int in x and y.
    c.LineTo(INT_MAX, INT_MIN);
    c.Polygon({Point{0, 0}, Point{8, 4}, Point{0, 8}});
    c.TextOut(0, 0, " v2 = -3.00");
    c.TextOut(-4, -4, "\xD9\xAB\xFF");
  }
}

// Negative dimensions become 0 one by one: -5 x 10 gives 0 x 10, so the valid height is kept even
// though the picture has no pixels.
struct Size {
  const char* name;
  int width, height;
  int expectedWidth, expectedHeight;
};

class EmptyPicture : public ::testing::TestWithParam<Size> {};

TEST_P(EmptyPicture, TakesEveryOperation) {
  const Size size = GetParam();
  PixelCanvas canvas;
  canvas.CreatePicture(size.width, size.height);
  EXPECT_EQ(canvas.width(), size.expectedWidth);
  EXPECT_EQ(canvas.height(), size.expectedHeight);
  DrawEverything(canvas);
  // Four different values show up any write, as copying a picture without pixels must leave the
  // view as it was.
  std::uint32_t view[4] = {1, 2, 3, 4};
  CopyPicture(canvas, view, 2, 2);
  EXPECT_EQ(std::vector<std::uint32_t>(view, view + 4), (std::vector<std::uint32_t>{1, 2, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Clipping, EmptyPicture,
                         ::testing::Values(Size{"ZeroByZero", 0, 0, 0, 0},
                                           Size{"NoColumns", 0, 10, 0, 10},
                                           Size{"NoRows", 10, 0, 10, 0},
                                           Size{"NegativeWidth", -5, 10, 0, 10},
                                           Size{"MostNegative", INT_MIN, INT_MIN, 0, 0}),
                         RowName());

// A canvas must accept every operation before the first CreatePicture, when it counts as a 0 x 0
// picture.
TEST(Clipping, DrawingBeforeAPictureDrawsNothing) {
  PixelCanvas canvas;
  DrawEverything(canvas);
  EXPECT_EQ(canvas.width(), 0);
  EXPECT_EQ(canvas.height(), 0);
}

TEST(Clipping, APictureTooLargeForMemoryIsEmpty) {
  PixelCanvas canvas;
  canvas.CreatePicture(8, 6);
  // About 4.6 x 10^18 pixels are asked for. The failed request also gives up the earlier 8 x 6
  // picture, so the size falls to 0 x 0 and drawing has no effect.
  canvas.CreatePicture(INT_MAX, INT_MAX);
  EXPECT_EQ(canvas.width(), 0);
  EXPECT_EQ(canvas.height(), 0);
  DrawEverything(canvas);
  // The canvas remains usable after the failure: a new picture of normal size starts out white,
  // with no trace of what was drawn in between.
  canvas.CreatePicture(8, 6);
  EXPECT_EQ(PixelMap(canvas), kUntouched);
}

// --- CopyPicture with views of every size.

struct ViewCase {
  const char* name;
  int viewWidth, viewHeight;
  const char* expected;  // the view after the copy: '.' left as it was (silver 's')
};

class CopyIntoAView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CopyIntoAView, CopiesTheTopLeftPartThatFits) {
  PixelCanvas frame;
  frame.CreatePicture(4, 3);
  SetTools(frame);
  // On a 4 x 3 picture the outline leaves just two blue pixels, (1, 1) and (2, 1), so a shifted or
  // badly cut copy changes the map.
  frame.Rectangle(0, 0, 4, 3);  // red outline, blue inside
  const ViewCase& test = GetParam();
  // Silver is not used in the frame, so an 's' in the map marks a view pixel that the copy did not
  // touch.
  std::vector<std::uint32_t> view(static_cast<std::size_t>(test.viewWidth * test.viewHeight),
                                  PixelOf(kSilver));
  CopyPicture(frame, view.data(), test.viewWidth, test.viewHeight);
  std::string map;
  for (int y = 0; y < test.viewHeight; ++y) {
    // Rows are read at the view's own width, not the frame's. In the 5 x 4 view row 1 starts at
    // index 5, so a copy that used the frame's width of 4 would give a slanted map.
    for (int x = 0; x < test.viewWidth; ++x)
      map += quelvar::testing::LetterOf(view[static_cast<std::size_t>(y * test.viewWidth + x)]);
    map += '\n';
  }
  EXPECT_EQ(map, test.expected);
}

INSTANTIATE_TEST_SUITE_P(Clipping, CopyIntoAView,
                         ::testing::Values(ViewCase{"Smaller", 3, 2, "###\n#oo\n"},
                                           ViewCase{"Larger", 5, 4, "####s\n#oo#s\n####s\nsssss\n"},
                                           ViewCase{"Narrower", 2, 4, "##\n#o\n##\nss\n"},
                                           ViewCase{"Empty", 0, 0, ""}),
                         RowName());

// A null view, a negative width and a negative height must each end the copy before any write. The
// single silver pixel guards the two calls that do pass a real address.
TEST(Clipping, CopyIntoNoViewDoesNothing) {
  PixelCanvas frame;
  frame.CreatePicture(4, 3);
  CopyPicture(frame, nullptr, 4, 3);
  std::uint32_t view = PixelOf(kSilver);
  CopyPicture(frame, &view, -1, 1);
  CopyPicture(frame, &view, 1, INT_MIN);
  EXPECT_EQ(view, PixelOf(kSilver));
}

}  // namespace
