// Which drawing calls a frame is composed of, in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sim/Frame.h"
#include "tests/core/RowName.h"
#include "tests/support/RecordingCanvas.h"

using namespace quelvar;

namespace {

using Calls = std::vector<std::string>;

// Draws one frame onto a fresh canvas, so the list holds that frame's calls only. The state comes
// by reference because ComposeFrame writes to it: FirstFrame reads tip1, tip2 and dir back
// afterwards.
Calls Compose(SimState& s, const std::string& separator = ".") {
  RecordingCanvas canvas;
  ComposeFrame(s, canvas, separator);
  return canvas.calls;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The calls that draw one ball and its arrow, from the pen colour on.
Calls BallCalls(const Calls& calls, const std::string& rim) {
  // The background uses another pen colour, so the first PenColor with the rim colour is the
  // ball's own: FF0000 for ball 1, 0000FF for ball 2. A colour that is not there gives an empty
  // list.
  const auto from = std::find(calls.begin(), calls.end(), "PenColor " + rim);
  // The scan starts one past the ball's own PenColor, which would otherwise end it at once. It
  // runs to the next PenColor, where ball 2 begins, or to the FontHeight call that opens the
  // texts.
  auto to = from == calls.end() ? from : from + 1;
  while (to != calls.end() && !StartsWith(*to, "PenColor") && !StartsWith(*to, "Font")) ++to;
  return Calls(from, to);
}

// The run is not started, so the balls stand at 160 and 400. A shaft is a quarter of the velocity
// in pixels per second: at 40 to the unit, 4 units are 160, and the tip is 160 + 40 = 200. For
// ball 2, -120 gives 400 - 30 = 370.
TEST(FrameCalls, FirstFrame) {
  SimState s;
  InitState(s, 4, -3, 1, 1);
  const Calls expected = {
      "CreatePicture 620 200", "PenColor C0C0C0", "BrushColor C0C0C0", "Rectangle 0 0 620 200",
      "PenWidth 1", "PenColor C0C0C0", "BrushColor FFFFFF", "Rectangle 40 0 560 200",
      "PenWidth 2",
      "PenColor FF0000", "Ellipse 145 95 175 125", "MoveTo 160 110", "LineTo 200 110",
      "LineTo 200 106", "Polygon 207 110 200 114 200 106",
      "PenColor 0000FF", "Ellipse 385 95 415 125", "MoveTo 400 110", "LineTo 370 110",
      "LineTo 370 106", "Polygon 363 110 370 114 370 106",
      "FontHeight 14", "FontColor FF0000", "TextOut 145 30 ' v1 = 4.00'",
      "FontColor 0000FF", "TextOut 350 30 ' v2 = -3.00'"};
  EXPECT_EQ(Compose(s), expected);
  EXPECT_EQ(s.tip1, 200);
  EXPECT_EQ(s.tip2, 370);
  EXPECT_EQ(s.dir, -1);  // left from ball 2, drawn last
}

// The watched canvas notes x1 at each call, so the call at which x1 changes shows when
// ComposeFrame takes the step. The background must still see the old position, and ball 1 the new
// one from its first call on.
TEST(FrameCalls, StepRunsAfterBackgroundBeforeBalls) {
  SimState s;
  InitState(s, 4, -3, 1, 1);
  StartRun(s);
  RecordingCanvas canvas;
  canvas.watched = &s;
  ComposeFrame(s, canvas, ".");
  const auto firstBall = std::find(canvas.calls.begin(), canvas.calls.end(), "PenColor FF0000");
  ASSERT_NE(firstBall, canvas.calls.end());
  const size_t ballIndex = static_cast<size_t>(firstBall - canvas.calls.begin());
  EXPECT_EQ(canvas.calls[ballIndex - 1], "PenWidth 2");
  for (size_t i = 0; i < ballIndex; ++i) EXPECT_EQ(canvas.x1AtCall[i], 160.0) << canvas.calls[i];
  for (size_t i = ballIndex; i < canvas.calls.size(); ++i)
    EXPECT_GT(canvas.x1AtCall[i], 160.0) << canvas.calls[i];
  EXPECT_EQ(s.px1, 165);
  EXPECT_EQ(canvas.calls[ballIndex + 1], "Ellipse 150 95 180 125");
  // The state's picture is the canvas while the frame is drawn, and no
  // longer afterwards.
  EXPECT_TRUE(std::all_of(canvas.drawnAsStatePicture.begin(), canvas.drawnAsStatePicture.end(),
                          [](bool b) { return b; }));
  EXPECT_EQ(s.frame, nullptr);
}

struct ArrowRow {
  const char* name;
  double x;  // centre of ball 1
  double v;  // pixels per second
  Calls calls;
};

class Arrow : public testing::TestWithParam<ArrowRow> {};

// The run is not started, so no step moves the x1 and v1 set here. The drawn centre must follow
// the new x1, not the position InitState left.
TEST_P(Arrow, DrawsShaftAndHead) {
  SimState s;
  InitState(s, 0, 0, 1, 1);
  s.x1 = GetParam().x;
  s.v1 = GetParam().v;
  EXPECT_EQ(BallCalls(Compose(s), "FF0000"), GetParam().calls);
}

// The tip is x + v / 4, rounded once, half to even; the head reaches 7 pixels beyond it and 4 to
// either side. In TipAndCentreRoundApart 100.4 + 10.5 = 110.9 gives 111, while the rounded centre
// would give 100 + 10.5 = 110.5 and so 110. The head depends on the velocity, not on the shaft's
// length: 0 has none, 1e-9 still has one.
INSTANTIATE_TEST_SUITE_P(
    FrameCalls, Arrow,
    testing::Values(
        ArrowRow{"AtRestNoHead", 300.0, 0.0,
                 {"PenColor FF0000", "Ellipse 285 95 315 125", "MoveTo 300 110", "LineTo 300 110"}},
        ArrowRow{"ToTheLeftHeadPointsLeft", 300.0, -80.0,
                 {"PenColor FF0000", "Ellipse 285 95 315 125", "MoveTo 300 110", "LineTo 280 110",
                  "LineTo 280 106", "Polygon 273 110 280 114 280 106"}},
        ArrowRow{"TipFromUnroundedCentreHalfToEvenBelow", 100.5, 40.0,
                 {"PenColor FF0000", "Ellipse 85 95 115 125", "MoveTo 100 110", "LineTo 110 110",
                  "LineTo 110 106", "Polygon 117 110 110 114 110 106"}},
        ArrowRow{"TipFromUnroundedCentreHalfToEvenAbove", 101.5, 40.0,
                 {"PenColor FF0000", "Ellipse 87 95 117 125", "MoveTo 102 110", "LineTo 112 110",
                  "LineTo 112 106", "Polygon 119 110 112 114 112 106"}},
        ArrowRow{"TipAndCentreRoundApart", 100.4, 42.0,
                 {"PenColor FF0000", "Ellipse 85 95 115 125", "MoveTo 100 110", "LineTo 111 110",
                  "LineTo 111 106", "Polygon 118 110 111 114 111 106"}},
        ArrowRow{"TinyVelocityHeadOnAZeroLengthShaft", 300.0, 1e-9,
                 {"PenColor FF0000", "Ellipse 285 95 315 125", "MoveTo 300 110", "LineTo 300 110",
                  "LineTo 300 106", "Polygon 307 110 300 114 300 106"}},
        // Tips within one double step of a half, which only a single rounding
        // of the extended value gets right: 160.5 + 2^-50 through a double
        // would be 160.5 and round to 160; 161.5 - 2^-47 would be 161.5 and
        // round to 162.
        ArrowRow{"TipJustAboveAHalfRoundedOnce", 160.5, std::ldexp(1.0, -48),
                 {"PenColor FF0000", "Ellipse 145 95 175 125", "MoveTo 160 110", "LineTo 161 110",
                  "LineTo 161 106", "Polygon 168 110 161 114 161 106"}},
        ArrowRow{"TipJustBelowAHalfRoundedOnce", 161.5 - std::ldexp(1.0, -45),
                 1.5 * std::ldexp(1.0, -44),
                 {"PenColor FF0000", "Ellipse 146 95 176 125", "MoveTo 161 110", "LineTo 161 110",
                  "LineTo 161 106", "Polygon 168 110 161 114 161 106"}}),
    RowName());

struct TextRow {
  const char* name;
  int v1, v2;
  const char* separator;
  const char* text1;
  const char* text2;
};

class VelocityTexts : public testing::TestWithParam<TextRow> {};

TEST_P(VelocityTexts, AreTheLastTwoCalls) {
  const TextRow& r = GetParam();
  SimState s;
  InitState(s, r.v1, r.v2, 1, 1);
  const Calls calls = Compose(s, r.separator);
  // size() is unsigned, so with fewer than three calls the index below would wrap around.
  ASSERT_GE(calls.size(), 3u);
  // Ball 2's FontColor stands between the two texts, so ball 1's text is third from the end.
  EXPECT_EQ(calls[calls.size() - 3], "TextOut 145 30 '" + std::string(r.text1) + "'");
  EXPECT_EQ(calls.back(), "TextOut 350 30 '" + std::string(r.text2) + "'");
}

INSTANTIATE_TEST_SUITE_P(
    FrameCalls, VelocityTexts,
    testing::Values(TextRow{"DesignValues", 4, -3, ".", " v1 = 4.00", " v2 = -3.00"},
                    TextRow{"LocaleComma", -6, 0, ",", " v1 = -6,00", " v2 = 0,00"}),
    RowName());

}  // namespace
