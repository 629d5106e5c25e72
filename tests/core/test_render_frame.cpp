// The pixels of a frame and of the operations it is drawn with, on
// PixelCanvas: the pixel rules the frame is designed for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/PixelCanvas.h"
#include "sim/Frame.h"
#include "tests/core/PixelMaps.h"
#include "tests/core/RowName.h"

using namespace quelvar;
using quelvar::testing::BoxOf;
using quelvar::testing::PixelBox;
using quelvar::testing::WholeOf;

namespace {

// A fresh 100 x 60 picture on a silver ground, drawing tools as given.
void StartSilverPicture(PixelCanvas& canvas, int penWidth, Rgb pen = kRed, Rgb brush = kWhite) {
  canvas.CreatePicture(100, 60);
  canvas.SetPenColor(kSilver);
  canvas.SetBrushColor(kSilver);
  canvas.Rectangle(0, 0, 100, 60);
  canvas.SetPenWidth(penWidth);
  canvas.SetPenColor(pen);
  canvas.SetBrushColor(brush);
}

// The frame the window shows as it opens, with the design-time controls.
void ComposeFirstFrame(PixelCanvas& canvas, const std::string& decimalSeparator = ".") {
  SimState s;
  InitState(s, 4, -3, 1, 1);
  ComposeFrame(s, canvas, decimalSeparator);
}

TEST(FramePixels, NewPictureIsWhite) {
  PixelCanvas canvas;
  canvas.CreatePicture(620, 200);
  ASSERT_EQ(canvas.width(), 620);
  ASSERT_EQ(canvas.height(), 200);
  EXPECT_EQ(BoxOf(canvas, kWhite, WholeOf(canvas)), WholeOf(canvas));
  EXPECT_EQ(BoxOf(canvas, kBlack, WholeOf(canvas)), PixelBox{});
}

TEST(FramePixels, RectangleExcludesRightAndBottomEdges) {
  PixelCanvas canvas;
  canvas.CreatePicture(620, 200);
  canvas.SetPenColor(kSilver);
  canvas.SetBrushColor(kSilver);
  canvas.Rectangle(0, 0, 620, 200);
  canvas.SetPenWidth(1);
  canvas.SetBrushColor(kWhite);
  canvas.Rectangle(40, 0, 560, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 620; ++x) {
      const bool white = x >= 41 && x <= 558 && y >= 1 && y <= 198;
      ASSERT_EQ(canvas.pixel(x, y), PixelOf(white ? kWhite : kSilver)) << x << "," << y;
    }
}

struct EllipseBox {
  const char* name;
  PixelBox box;
};

class EllipseInItsBox : public ::testing::TestWithParam<EllipseBox> {};

TEST_P(EllipseInItsBox, OutlineStaysInsideTouchingEverySide) {
  const PixelBox box = GetParam().box;
  PixelCanvas canvas;
  StartSilverPicture(canvas, 2);
  canvas.Ellipse(box.x1, box.y1, box.x2, box.y2);
  EXPECT_EQ(BoxOf(canvas, kRed, WholeOf(canvas)), box);
  const int centreX = (box.x1 + box.x2 - 1) / 2, centreY = (box.y1 + box.y2 - 1) / 2;
  EXPECT_EQ(canvas.pixel(centreX, centreY), PixelOf(kWhite));
  // Symmetric within its box, left to right and top to bottom.
  for (int y = box.y1; y < box.y2; ++y)
    for (int x = box.x1; x < box.x2; ++x) {
      const int mirrorX = box.x1 + box.x2 - 1 - x, mirrorY = box.y1 + box.y2 - 1 - y;
      ASSERT_EQ(canvas.pixel(x, y), canvas.pixel(mirrorX, y)) << x << "," << y;
      ASSERT_EQ(canvas.pixel(x, y), canvas.pixel(x, mirrorY)) << x << "," << y;
    }
  // The rim is two pixels wide on the horizontal axis through the centre.
  const int y = box.y1 + (box.y2 - box.y1) / 2;
  EXPECT_EQ(canvas.pixel(box.x1, y), PixelOf(kRed));
  EXPECT_EQ(canvas.pixel(box.x1 + 1, y), PixelOf(kRed));
  EXPECT_EQ(canvas.pixel(box.x1 + 2, y), PixelOf(kWhite));
}

INSTANTIATE_TEST_SUITE_P(FramePixels, EllipseInItsBox,
                         ::testing::Values(EllipseBox{"Radius15", {20, 10, 50, 40}},
                                           EllipseBox{"Radius27", {10, 2, 64, 56}},
                                           EllipseBox{"OddSize", {5, 5, 22, 16}}),
                         RowName());

struct LineCase {
  const char* name;
  Point from, to;
  PixelBox covered;
};

class LineOfTwoPixels : public ::testing::TestWithParam<LineCase> {};

// A 2-pixel pen covers the row (or column) of the line and the one before.
TEST_P(LineOfTwoPixels, ExcludesItsEndPoint) {
  const LineCase& test = GetParam();
  PixelCanvas canvas;
  StartSilverPicture(canvas, 2);
  canvas.MoveTo(test.from.x, test.from.y);
  canvas.LineTo(test.to.x, test.to.y);
  EXPECT_EQ(BoxOf(canvas, kRed, WholeOf(canvas)), test.covered);
  EXPECT_EQ(BoxOf(canvas, kSilver, test.covered), PixelBox{});  // solid, no gaps
}

INSTANTIATE_TEST_SUITE_P(
    FramePixels, LineOfTwoPixels,
    ::testing::Values(LineCase{"ToTheRight", {10, 20}, {30, 20}, {10, 19, 30, 21}},
                      LineCase{"ToTheLeft", {30, 40}, {10, 40}, {11, 39, 31, 41}},
                      LineCase{"Upwards", {50, 30}, {50, 26}, {49, 27, 51, 31}},
                      LineCase{"Downwards", {70, 10}, {70, 20}, {69, 10, 71, 20}},
                      LineCase{"ZeroLength", {80, 30}, {80, 30}, {}}),
    RowName());

TEST(FramePixels, ArrowHeadsAreMirrorImages) {
  // Heads to the right and to the left of the tip x = 50, on the line
  // y = 30, drawn like the frame's: a 2-pixel rim centred on the edges.
  PixelCanvas canvas;
  StartSilverPicture(canvas, 2);
  canvas.Polygon({Point{57, 30}, Point{50, 34}, Point{50, 26}});
  canvas.Polygon({Point{43, 30}, Point{50, 34}, Point{50, 26}});
  // The rims cover the pixels on both sides of each edge: rows 25..34 and
  // columns 42..57, as a 2-pixel line on x or y covers x - 1 and x.
  EXPECT_EQ(BoxOf(canvas, kRed, WholeOf(canvas)), (PixelBox{42, 25, 58, 35}));
  for (int y = 20; y < 40; ++y)
    for (int x = 35; x < 65; ++x) {
      ASSERT_EQ(canvas.pixel(x, y), canvas.pixel(x, 59 - y)) << x << "," << y;  // about y = 30
      ASSERT_EQ(canvas.pixel(x, y), canvas.pixel(99 - x, y)) << x << "," << y;  // about x = 50
    }
  // White inside each head, as the brush fills it.
  EXPECT_EQ(canvas.pixel(52, 29), PixelOf(kWhite));
  EXPECT_EQ(canvas.pixel(47, 30), PixelOf(kWhite));
}

TEST(FramePixels, TextOnOpaqueCellAtFourteenPixels) {
  PixelCanvas canvas;
  canvas.CreatePicture(300, 60);
  canvas.SetPenColor(kSilver);
  canvas.SetBrushColor(kSilver);
  canvas.Rectangle(0, 0, 300, 60);
  canvas.SetBrushColor(kWhite);
  canvas.SetFontHeight(14);
  canvas.SetFontColor(kBlue);
  canvas.TextOut(20, 10, " v2 = -3.00");
  // The advances sum to 66.45 pixels; the cell holds ascent 13 and descent 3.
  const PixelBox cell{20, 10, 20 + 66, 10 + 16};
  // The cell is opaque white with blue glyphs; nothing outside it changes;
  // the glyphs are drawn crisp, in the font colour only.
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const std::uint32_t p = canvas.pixel(x, y);
      if (cell.contains(x, y))
        ASSERT_TRUE(p == PixelOf(kWhite) || p == PixelOf(kBlue)) << x << "," << y;
      else
        ASSERT_EQ(p, PixelOf(kSilver)) << x << "," << y;
    }
  EXPECT_EQ(BoxOf(canvas, kWhite, WholeOf(canvas)), cell);
  // A 14-pixel em: the last digit stands 10 pixels tall on the baseline.
  EXPECT_EQ(BoxOf(canvas, kBlue, {cell.x2 - 8, cell.y1, cell.x2, cell.y2}),
            (PixelBox{cell.x2 - 7, cell.y1 + 3, cell.x2 - 1, cell.y1 + 13}));
}

TEST(FramePixels, FirstFrame) {
  PixelCanvas frame;
  ComposeFirstFrame(frame);
  ASSERT_EQ(frame.width(), 620);
  ASSERT_EQ(frame.height(), 200);
  // Margins silver, track white with a silver outline.
  EXPECT_EQ(frame.pixel(20, 100), PixelOf(kSilver));
  EXPECT_EQ(frame.pixel(40, 100), PixelOf(kSilver));
  EXPECT_EQ(frame.pixel(41, 180), PixelOf(kWhite));
  EXPECT_EQ(frame.pixel(559, 100), PixelOf(kSilver));
  EXPECT_EQ(frame.pixel(610, 100), PixelOf(kSilver));
  // Ball 1: red rim in the box 145..174 x 95..124, white inside.
  EXPECT_EQ(BoxOf(frame, kRed, {100, 60, 160, 140}), (PixelBox{145, 95, 160, 125}));
  EXPECT_EQ(frame.pixel(152, 104), PixelOf(kWhite));
  // Its arrow: a shaft on rows 109 and 110 from the centre to x 199, the
  // head's rim around the points (207, 110), (200, 114), (200, 106).
  EXPECT_EQ(frame.pixel(190, 109), PixelOf(kRed));
  EXPECT_EQ(frame.pixel(190, 110), PixelOf(kRed));
  EXPECT_EQ(frame.pixel(190, 111), PixelOf(kWhite));
  EXPECT_EQ(frame.pixel(190, 108), PixelOf(kWhite));
  EXPECT_EQ(BoxOf(frame, kRed, {176, 100, 216, 120}), (PixelBox{176, 105, 208, 115}));
  // Ball 2 in blue around 400, its arrow to the left with the apex at 363.
  EXPECT_EQ(BoxOf(frame, kBlue, {400, 60, 460, 140}), (PixelBox{400, 95, 415, 125}));
  EXPECT_EQ(BoxOf(frame, kBlue, {355, 100, 385, 120}), (PixelBox{362, 105, 385, 115}));
  // The two texts: red near x 145, blue near x 350, on white, at y 30.
  const PixelBox redText = BoxOf(frame, kRed, {145, 25, 295, 55});
  const PixelBox blueText = BoxOf(frame, kBlue, {350, 25, 500, 55});
  ASSERT_FALSE(redText.empty());
  ASSERT_FALSE(blueText.empty());
  EXPECT_GE(redText.y1, 30);
  EXPECT_GE(blueText.y1, 30);
  EXPECT_LE(redText.y2, 30 + 16);
  EXPECT_LE(blueText.y2, 30 + 16);
}

TEST(FramePixels, CopyKeepsTheLeftmost600Columns) {
  PixelCanvas frame;
  ComposeFirstFrame(frame);
  std::vector<std::uint32_t> view(600 * 200, PixelOf(kWhite));
  CopyPicture(frame, view.data(), 600, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 600; ++x)
      ASSERT_EQ(view[static_cast<std::size_t>(y * 600 + x)], frame.pixel(x, y)) << x << "," << y;
}

// Every separator a locale uses has its own glyph in the frame's texts.
TEST(FramePixels, TextsInEveryDecimalSeparator) {
  const auto textPixels = [](const std::string& separator) {
    PixelCanvas frame;
    ComposeFirstFrame(frame, separator);
    std::vector<std::uint32_t> pixels;
    for (int y = 30; y < 46; ++y)
      for (int x = 145; x < 420; ++x) pixels.push_back(frame.pixel(x, y));
    return pixels;
  };
  const auto dot = textPixels("."), comma = textPixels(","), arabic = textPixels("\xD9\xAB");
  const auto missing = textPixels("\xE2\x80\xA2");  // U+2022, no glyph
  EXPECT_NE(dot, comma);
  EXPECT_NE(dot, arabic);
  EXPECT_NE(comma, arabic);
  EXPECT_NE(arabic, missing);
  EXPECT_NE(comma, missing);
}

}  // namespace
