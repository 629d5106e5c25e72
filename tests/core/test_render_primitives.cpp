// The pixels of each drawing operation of PixelCanvas, as pixel maps.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render/PixelCanvas.h"
#include "tests/core/PixelMaps.h"
#include "tests/core/RowName.h"

using namespace quelvar;
using quelvar::testing::PixelMap;

namespace {

// A picture width x height, white, drawn on with a red pen 1 pixel wide, a
// blue brush and red text; the map uses '.' white, '#' red, 'o' blue.
struct PrimitiveCase {
  const char* name;
  int width, height;
  // The lambda gets the abstract Canvas, so a row can use the drawing interface but not read
  // pixels back. It runs after the colours are set, and a row that needs another pen width sets it
  // first.
  std::function<void(Canvas&)> draw;
  // One line of width characters for each of the height rows, the last line ending in a newline
  // too. The string must agree with width and height, as the map of the whole picture is compared
  // with it.
  const char* expected;
};

// The font's missing glyph, a box, on its 11-pixel cell (advance 10.5).
const char* const kMissingGlyphCell =
    "ooooooooooo\n"
    "ooooooooooo\n"
    "ooooooooooo\n"
    "o#########o\n"
    "o#ooooooo#o\n"
    "o#ooooooo#o\n"
    "o#ooooooo#o\n"
    "o#ooooooo#o\n"
    "o#ooooooo#o\n"
    "o#ooooooo#o\n"
    "o#ooooooo#o\n"
    "o#ooooooo#o\n"
    "o#########o\n"
    "ooooooooooo\n"
    "ooooooooooo\n"
    "ooooooooooo\n";

// Each row is a complete test: a picture size, the calls and the map they must give. Room left
// around a shape matters, because a pixel drawn too far can show up only inside the picture.
const PrimitiveCase kCases[] = {
    {"RectangleWidth1", 7, 6, [](Canvas& c) { c.Rectangle(1, 1, 6, 5); },
     ".......\n"
     ".#####.\n"
     ".#ooo#.\n"
     ".#ooo#.\n"
     ".#####.\n"
     ".......\n"},
    {"RectangleWidth2", 8, 7,
     [](Canvas& c) {
       // The pen lies wholly inside the box. Columns 1..6 and rows 1..5 are covered, and taking
       // two pixels off each side leaves 6 - 4 = 2 by 5 - 4 = 1 pixels for the brush.
       c.SetPenWidth(2);
       c.Rectangle(1, 1, 7, 6);
     },
     "........\n"
     ".######.\n"
     ".######.\n"
     ".##oo##.\n"
     ".######.\n"
     ".######.\n"
     "........\n"},
    {"RectangleNoWiderThanTwoPens", 6, 7,
     [](Canvas& c) {
       // The box is 4 pixels wide, so the left and right sides meet and 4 - 2 * 2 = 0 columns are
       // left for the brush, although the height alone would leave a row. The pen must still not
       // spill over the box.
       c.SetPenWidth(2);
       c.Rectangle(1, 1, 5, 6);
     },
     "......\n"
     ".####.\n"
     ".####.\n"
     ".####.\n"
     ".####.\n"
     ".####.\n"
     "......\n"},
    {"EllipseOnePixel", 4, 4,
     [](Canvas& c) {
       // The pen is wider than the box, which holds the single pixel (1, 2). The rim is cut to the
       // box and there is no inner ellipse to fill.
       c.SetPenWidth(2);
       c.Ellipse(1, 2, 2, 3);
     },
     "....\n"
     "....\n"
     ".#..\n"
     "....\n"},
    {"EllipseFiveWidth2", 7, 7,
     [](Canvas& c) {
       // Five pixels less two on each side leave an inner box of 1 x 1, hence the single brush
       // pixel at (3, 3).
       c.SetPenWidth(2);
       c.Ellipse(1, 1, 6, 6);
     },
     ".......\n"
     "..###..\n"
     ".#####.\n"
     ".##o##.\n"
     ".#####.\n"
     "..###..\n"
     ".......\n"},
    {"EllipseSixWidth2", 8, 8,
     [](Canvas& c) {
       // With an even size the centre falls between pixels, so the top row has an even run. Its
       // doubled distance from the centre is 5, which gives u * u <= 36 - 25 = 11 and the odd
       // values -3..3, four pixels.
       c.SetPenWidth(2);
       c.Ellipse(1, 1, 7, 7);
     },
     "........\n"
     "..####..\n"
     ".######.\n"
     ".##oo##.\n"
     ".##oo##.\n"
     ".######.\n"
     "..####..\n"
     "........\n"},
    {"EllipseTenByEightWidth2", 12, 10,
     [](Canvas& c) {
       // The brush fills the ellipse of the box two pixels further in, 6 x 4. In its top row u * u
       // * 16 + 9 * 36 <= 576 allows |u| <= 3, four pixels, and in the next one |u| <= 5, six
       // pixels.
       c.SetPenWidth(2);
       c.Ellipse(1, 1, 11, 9);
     },
     "............\n"
     "....####....\n"
     "..########..\n"
     ".###oooo###.\n"
     ".##oooooo##.\n"
     ".##oooooo##.\n"
     ".###oooo###.\n"
     "..########..\n"
     "....####....\n"
     "............\n"},
    {"EllipseSevenByFourWidth1", 9, 6, [](Canvas& c) { c.Ellipse(1, 1, 8, 5); },
     ".........\n"
     "..#####..\n"
     ".#ooooo#.\n"
     ".#ooooo#.\n"
     "..#####..\n"
     ".........\n"},
    {"LineOfLengthZero", 5, 4,
     [](Canvas& c) {
       // The end point is never drawn, and here it is also the start, so even a wide pen leaves
       // nothing.
       c.SetPenWidth(2);
       c.MoveTo(2, 2);
       c.LineTo(2, 2);
     },
     ".....\n"
     ".....\n"
     ".....\n"
     ".....\n"},
    {"LineOfLengthOne", 5, 4,
     [](Canvas& c) {
       // The start (2, 2) is drawn and the end (3, 2) is not. Chained lines can therefore meet
       // without drawing the shared point twice.
       c.MoveTo(2, 2);
       c.LineTo(3, 2);
     },
     ".....\n"
     ".....\n"
     "..#..\n"
     ".....\n"},
    {"LineOfLengthOneWidth2", 5, 4,
     [](Canvas& c) {
       // An even pen cannot be centred on the row, so it takes row 2 and the one before, row 1. It
       // does not lengthen the line, which stays one column long.
       c.SetPenWidth(2);
       c.MoveTo(2, 2);
       c.LineTo(3, 2);
     },
     ".....\n"
     "..#..\n"
     "..#..\n"
     ".....\n"},
    {"LineOfLengthOneUpwardsWidth2", 5, 4,
     [](Canvas& c) {
       // For a vertical line the pen widens sideways, to columns 1 and 2. Going upwards changes
       // neither the side it widens to nor the rule that the end, row 1, is left out.
       c.SetPenWidth(2);
       c.MoveTo(2, 2);
       c.LineTo(2, 1);
     },
     ".....\n"
     ".....\n"
     ".##..\n"
     ".....\n"},
    {"LineWidth3", 7, 6,
     [](Canvas& c) {
       // An odd pen is centred: rows 2..4 around y = 3. Together with the even widths this fits a
       // pen that starts penWidth / 2 rows before the line, rounded down.
       c.SetPenWidth(3);
       c.MoveTo(1, 3);
       c.LineTo(5, 3);
     },
     ".......\n"
     ".......\n"
     ".####..\n"
     ".####..\n"
     ".####..\n"
     ".......\n"},
    // Halves of the minor step go towards the end point.
    {"LineShallow", 7, 5,
     [](Canvas& c) {
       // The exact rows at x = 2 and x = 4 are 1.5 and 2.5. They go to 2 and 3, towards the end
       // point's row 3.
       c.MoveTo(1, 1);
       c.LineTo(5, 3);
     },
     ".......\n"
     ".#.....\n"
     "..##...\n"
     "....#..\n"
     ".......\n"},
    {"LineShallowBackwards", 7, 5,
     [](Canvas& c) {
       // The same two points in reverse: 2.5 now goes to 2 and 1.5 to 1. The pixels differ from
       // those of the forward line, so swapping the points to simplify the loop would break this
       // row.
       c.MoveTo(5, 3);
       c.LineTo(1, 1);
     },
     ".......\n"
     "..#....\n"
     "...##..\n"
     ".....#.\n"
     ".......\n"},
    {"LineSteepWidth2", 6, 7,
     [](Canvas& c) {
       // The line is taller than wide, so it steps along y and widens along x. The exact columns
       // 2, 2.25, 2.5 and 2.75 become 2, 2, 3 and 3, each covered with the column before it.
       c.SetPenWidth(2);
       c.MoveTo(2, 1);
       c.LineTo(3, 5);
     },
     "......\n"
     ".##...\n"
     ".##...\n"
     "..##..\n"
     "..##..\n"
     "......\n"
     "......\n"},
    {"LineDiagonal", 6, 6,
     [](Canvas& c) {
       // Equal steps in x and y give one pixel on each row with no halves to round. The last
       // point, (0, 5), is left out, so the bottom row stays white.
       c.MoveTo(5, 0);
       c.LineTo(0, 5);
     },
     ".....#\n"
     "....#.\n"
     "...#..\n"
     "..#...\n"
     ".#....\n"
     "......\n"},
    {"TrianglePointingRight", 12, 11,
     [](Canvas& c) {
       // Corners lie on pixel corners, with centres half a pixel further on. The left edge x = 1
       // therefore reaches the centres 0.5 and 1.5, columns 0 and 1, and the rim spans rows 0..9
       // around corners at y = 1 and y = 9.
       c.SetPenWidth(2);
       c.Polygon({Point{8, 5}, Point{1, 9}, Point{1, 1}});
     },
     "##..........\n"
     "####........\n"
     "######......\n"
     "##o####.....\n"
     "##ooo####...\n"
     "##ooo####...\n"
     "##o####.....\n"
     "######......\n"
     "####........\n"
     "##..........\n"
     "............\n"},
    {"TrianglePointingLeft", 12, 11,
     [](Canvas& c) {
       // The triangle above mirrored about x = 5.5, so column x of one map equals column 10 - x of
       // the other. A rounding rule that favoured one side would make the two differ.
       c.SetPenWidth(2);
       c.Polygon({Point{3, 5}, Point{10, 9}, Point{10, 1}});
     },
     ".........##.\n"
     ".......####.\n"
     ".....######.\n"
     "....####o##.\n"
     "..####ooo##.\n"
     "..####ooo##.\n"
     "....####o##.\n"
     ".....######.\n"
     ".......####.\n"
     ".........##.\n"
     "............\n"},
    {"TriangleWidth1", 12, 8,
     [](Canvas& c) { c.Polygon({Point{1, 1}, Point{10, 3}, Point{3, 6}}); },
     "............\n"
     ".#####......\n"
     ".#ooo#####..\n"
     ".##ooooo##..\n"
     "..#oo###....\n"
     "..###.......\n"
     "............\n"
     "............\n"},
    // No inside: only the outline, whose half width 1/2 reaches the pixel
    // centres on both sides of y = 2.
    {"TriangleOnALine", 8, 4,
     [](Canvas& c) { c.Polygon({Point{1, 2}, Point{6, 2}, Point{3, 2}}); },
     "........\n"
     ".#####..\n"
     ".#####..\n"
     "........\n"},
    // "-": advance 4.66 pixels, a 5-pixel cell 16 high, ink on row 9.
    {"TextCell", 6, 17, [](Canvas& c) { c.TextOut(0, 0, "-"); },
     "ooooo.\n"
     "ooooo.\n"
     "ooooo.\n"
     "ooooo.\n"
     "ooooo.\n"
     "ooooo.\n"
     "ooooo.\n"
     "ooooo.\n"
     "ooooo.\n"
     "o###o.\n"
     "ooooo.\n"
     "ooooo.\n"
     "ooooo.\n"
     "ooooo.\n"
     "ooooo.\n"
     "ooooo.\n"
     "......\n"},
    // The second "-" starts at 4.66 pixels, drawn from pixel 4; the cell is
    // 9.31 pixels wide.
    {"TextGlyphsAtPenPositionsRoundedDown", 10, 11, [](Canvas& c) { c.TextOut(0, -5, "--"); },
     "ooooooooo.\n"
     "ooooooooo.\n"
     "ooooooooo.\n"
     "ooooooooo.\n"
     "o###o###o.\n"
     "ooooooooo.\n"
     "ooooooooo.\n"
     "ooooooooo.\n"
     "ooooooooo.\n"
     "ooooooooo.\n"
     "ooooooooo.\n"},
    {"TextAcrossTheLeftAndBottomEdges", 4, 3, [](Canvas& c) { c.TextOut(-2, -9, "-"); },
     "##o.\n"
     "ooo.\n"
     "ooo.\n"},
    {"TextAcrossTheRightAndTopEdges", 4, 3, [](Canvas& c) { c.TextOut(1, -14, "-"); },
     ".ooo\n"
     ".ooo\n"
     "....\n"},
    // U+066B, the Arabic decimal separator, from the fallback font: advance
    // 4.53 pixels.
    {"TextArabicDecimalSeparator", 5, 16, [](Canvas& c) { c.TextOut(0, 0, "\xD9\xAB"); },
     "ooooo\n"
     "ooooo\n"
     "ooooo\n"
     "ooooo\n"
     "ooooo\n"
     "ooooo\n"
     "ooooo\n"
     "ooooo\n"
     "ooooo\n"
     "ooo#o\n"
     "ooo#o\n"
     "ooo#o\n"
     "oo#oo\n"
     "###oo\n"
     "ooooo\n"
     "ooooo\n"},
    {"TextMissingGlyph", 11, 16, [](Canvas& c) { c.TextOut(0, 0, "A"); }, kMissingGlyphCell},
    {"TextInvalidByte", 11, 16, [](Canvas& c) { c.TextOut(0, 0, "\xFF"); }, kMissingGlyphCell},
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, DrawsTheExpectedPixels) {
  const PrimitiveCase& test = GetParam();
  // The canvas is new for each row, so no pen width or position carries over. Its default pen must
  // be 1 pixel wide, since rows without SetPenWidth depend on it.
  PixelCanvas canvas;
  canvas.CreatePicture(test.width, test.height);
  canvas.SetPenColor(kRed);
  canvas.SetBrushColor(kBlue);
  // Text takes its glyphs from this colour and its cell from the brush, which is why the text maps
  // are blue with red ink.
  canvas.SetFontColor(kRed);
  test.draw(canvas);
  EXPECT_EQ(PixelMap(canvas), test.expected);
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest, ::testing::ValuesIn(kCases), RowName());

}  // namespace
