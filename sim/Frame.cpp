/*
 * Draws one frame through a Canvas and moves the model one step on the way. ComposeFrame paints
 * the background, calls Step, then passes each ball's new centre and velocity to DrawBall, which
 * stores the arrow tip and direction back in the state. Pen, brush and pen position persist
 * between canvas calls, so the order of the calls matters.
 */
#include "sim/Frame.h"

#include "sim/Canvas.h"
#include "sim/FixedFormat.h"
#include "sim/Rounding.h"

namespace quelvar {
namespace {

constexpr int kArrowPixelsPerUnit = 10;
constexpr int kArrowHeadLength = 7;
constexpr int kArrowHeadHalfWidth = 4;

int Sign(double v) { return (v > 0) - (v < 0); }

// A ball centred at (centre, kTrackY) with its velocity arrow, in `rim`
// colour. The arrow starts at the rounded centre; its tip is measured from
// the unrounded one.
void DrawBall(Canvas& c, SimState& s, Rgb rim, std::int32_t centre, std::int32_t r,
              double x, double v, std::int32_t& tip) {
  c.SetPenColor(rim);
  c.Ellipse(centre - r, kTrackY - r, centre + r, kTrackY + r);
  c.MoveTo(centre, kTrackY);
  // LineTo leaves the pen position at the tip, where the arrow head below starts.
  tip = ArrowTip(x, v, s.scale);
  c.LineTo(tip, kTrackY);
  s.dir = Sign(v);
  if (v != 0) {
    c.LineTo(tip, kTrackY - kArrowHeadHalfWidth);
    // The point lies 7 pixels beyond the tip on the side that dir gives, so dir must be set first.
    c.Polygon({Point{tip + kArrowHeadLength * s.dir, kTrackY},
               Point{tip, kTrackY + kArrowHeadHalfWidth},
               Point{tip, kTrackY - kArrowHeadHalfWidth}});
  }
}

}  // namespace

std::int32_t ArrowTip(double x, double velocity, std::int32_t scale) {
  // At scale 40, 160 px/s gives 160 * 10 / 40 = 40 pixels, so from x = 160 the tip is at 200.
  // Extended(velocity) keeps the whole sum in extended precision until the one rounding.
  return RoundHalfEven(Extended(velocity) * kArrowPixelsPerUnit / scale + x);
}

std::string VelocityInUnits(double velocity, int scale, const std::string& decimalSeparator) {
  return fixed(Extended(velocity) / scale, decimalSeparator);
}

std::string VelocityText(int ball, double velocity, int scale,
                         const std::string& decimalSeparator) {
  return " v" + std::to_string(ball) + " = " + VelocityInUnits(velocity, scale, decimalSeparator);
}

void ComposeFrame(SimState& s, Canvas& c, const std::string& decimalSeparator) {
  s.frame = &c;
  c.CreatePicture(kFrameWidth, kFrameHeight);
  c.SetPenColor(kSilver);
  c.SetBrushColor(kSilver);
  c.Rectangle(0, 0, kFrameWidth, kFrameHeight);

  c.SetPenWidth(1);
  c.SetPenColor(kSilver);
  c.SetBrushColor(kWhite);
  c.Rectangle(static_cast<int>(kLeftWall), 0, static_cast<int>(kRightWall), kFrameHeight);

  // Applies to both balls' rims and arrows; the white brush stays selected and fills the balls and
  // arrow heads.
  c.SetPenWidth(2);
  Step(s);

  DrawBall(c, s, kBall1Colour, s.px1, s.r1, s.x1, s.v1, s.tip1);
  // Drawn second, ball 2 covers ball 1 where they overlap, and s.dir keeps ball 2's sign after the
  // frame.
  DrawBall(c, s, kBall2Colour, s.px2, s.r2, s.x2, s.v2, s.tip2);

  c.SetFontHeight(14);
  c.SetFontColor(kBall1Colour);
  c.TextOut(145, 30, VelocityText(1, s.v1, s.scale, decimalSeparator));
  c.SetFontColor(kBall2Colour);
  c.TextOut(350, 30, VelocityText(2, s.v2, s.scale, decimalSeparator));
  s.frame = nullptr;
}

}  // namespace quelvar
