/*
 * Draws a run's bins as an SVG document, and puts its last values into one sentence that also
 * serves as the document's description. The time axis and the two value axes are settled first,
 * from the bins and the layout, since every later coordinate goes through them. The pieces are
 * then appended to one string from back to front: grid, impacts, curves, frames, wall marks,
 * texts. Positions that come from data are in tenths of a pixel, those from the layout in whole
 * pixels. A layout without legends ends early, after its tick labels and time unit.
 */
#include "lesson/GraphSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "lesson/AxisTicks.h"
#include "lesson/SvgWriting.h"
#include "sim/Canvas.h"
#include "sim/FixedFormat.h"
#include "sim/Frame.h"

namespace quelvar {

using namespace svg;

namespace {

constexpr int kLegendItemWidth = 150;  // pixels
// The least room between two marks of one kind, tenths of a pixel: denser
// marks would merge into a band that hides how many there are.
constexpr std::int64_t kMarkSpacing = 50;
// The least span of a value axis: a flat line of zeros still gets round
// ticks and a readable scale.
constexpr double kLeastValueSpan = 1.0;
constexpr double kLeastTimeSpan = 1.0;  // seconds

constexpr Rgb kTotalColour = kBlack;
constexpr Rgb kImpactColour = kMaroon;
constexpr Rgb kGridColour{0xE0, 0xE0, 0xE0};
constexpr Rgb kZeroLineColour{0xA0, 0xA0, 0xA0};
constexpr Rgb kFrameColour{0x80, 0x80, 0x80};

std::string TwoDecimals(double value, const std::string& separator) {
  return fixed(Extended(value), separator);
}

// A value axis: ticks and the mapping of values to y in a plot.
struct ValueAxis {
  AxisTicks ticks;
  // MakeValueAxis sets these to the values of the outermost ticks; they must differ, as Y divides
  // by their distance.
  double low = 0.0, high = 1.0;
  int top = 0, bottom = 0;

  // SVG's y grows downwards, so `low` lands on `bottom` and `high` on `top`. With top 40, bottom
  // 180 and an axis from 0 to 10, the value 2.5 stands at 180 - 140 × 0.25 = 145 pixels.
  Tenths Y(double value) const {
    return ToTenths(bottom - (bottom - top) * ((value - low) / (high - low)));
  }
};

// An axis for values from `low` to `high` with 0 on it.
ValueAxis MakeValueAxis(double low, double high, int tickCount, int top, int bottom) {
  low = std::min(low, 0.0);
  high = std::max(high, 0.0);
  // When one end is 0 it stays put and the other moves out to a whole span: 0..0.4 becomes 0..1,
  // and -0.4..0 becomes -1..0.
  if (high - low < kLeastValueSpan) {
    if (low == 0) {
      high = kLeastValueSpan;
    } else if (high == 0) {
      low = -kLeastValueSpan;
    } else {
      // With values on both sides of 0 the missing span is shared between the ends: -0.2..0.3
      // lacks 0.5, so it becomes -0.45..0.55.
      const double grow = (kLeastValueSpan - (high - low)) / 2;
      low -= grow;
      high += grow;
    }
  }
  ValueAxis axis;
  // Widened ticks make both ends of the axis round values and keep all data inside. For 0..7 and 4
  // intervals the rough step 1.75 becomes 2, and the axis runs from 0 to 8.
  axis.ticks = MakeTicks(low, high, tickCount, true);
  axis.low = axis.ticks.Value(axis.ticks.firstIndex);
  axis.high = axis.ticks.Value(axis.ticks.lastIndex);
  axis.top = top;
  axis.bottom = bottom;
  return axis;
}

// The run's time axis: 0 to the last step's time, or to the tick at or after
// it; at least kLeastTimeSpan.
struct TimeAxis {
  AxisTicks ticks;
  double dt = 0.0, span = kLeastTimeSpan;
  int left = 0, width = 1;

  // Takes a step number, which may be a half from BinMiddle; XOfTime takes seconds, as the ticks
  // give them.
  Tenths X(double step) const { return ToTenths(left + width * ((step * dt) / span)); }
  Tenths XOfTime(double t) const { return ToTenths(left + width * (t / span)); }
};

// The step at the middle of bin `index`: its marks and points stand there.
double BinMiddle(const GraphBins& bins, std::size_t index) {
  const std::int64_t first = static_cast<std::int64_t>(index) * bins.BinWidth();
  // The last bin may be only partly filled, so its end is cut at the run's last step. With width 4
  // and 10 steps, bin 2 holds steps 8 and 9 and its middle is 8.5, not 9.5.
  const std::int64_t last = std::min<std::int64_t>(first + bins.BinWidth(), bins.Steps()) - 1;
  return (first + last) / 2.0;
}

// Adds the curve of one series to the path data in `out`; `series` picks the member of GraphBin to
// follow. Each bin gives four points at one x, and the line to the next bin starts from the bin's
// last value.
void AppendSeries(std::string& out, const GraphBins& bins, const TimeAxis& time,
                  const ValueAxis& axis, Extent GraphBin::*series) {
  Polyline line(out);
  for (std::size_t i = 0; i < bins.Bins().size(); ++i) {
    const Extent& e = bins.Bins()[i].*series;
    const Tenths x = time.X(BinMiddle(bins, i));
    // Up through the lowest to the highest when the bin rises, down when it
    // falls: the vertical stroke covers every value of the bin either way.
    const bool rises = e.first <= e.last;
    // A bin with first 2, min 1, max 5, last 4 rises and is drawn 2, 1, 5, 4; one with first 4,
    // min 1, max 5, last 2 falls and is drawn 4, 5, 1, 2. A bin of a single step gives the same
    // point four times.
    for (double value : {e.first, rises ? e.min : e.max, rises ? e.max : e.min, e.last})
      line.To(x, axis.Y(value));
  }
  line.Finish();
}

// Marks for the bins with `event`, spaced at least kMarkSpacing apart;
// `mark` appends one at x.
template <typename Mark>
void AppendMarks(const GraphBins& bins, const TimeAxis& time, std::uint8_t event, Mark mark) {
  // Has no meaning until `marked` is set, so that the first mark is drawn wherever it stands, even
  // close to x = 0.
  Tenths lastMark = 0;
  bool marked = false;
  for (std::size_t i = 0; i < bins.Bins().size(); ++i) {
    if (!(bins.Bins()[i].events & event)) continue;
    const Tenths x = time.X(BinMiddle(bins, i));
    // The distance is taken from the last mark drawn, not the last one skipped: of marks at 100,
    // 130 and 160 tenths the second is dropped and the third kept. Measuring from skipped marks
    // would let a dense row vanish after its first.
    if (marked && x - lastMark < kMarkSpacing) continue;
    mark(x);
    lastMark = x;
    marked = true;
  }
}

void AppendPathElement(std::string& out, const std::string& d, const std::string& attributes) {
  // A run without impacts or wall bounces has no path data for them, and then gets no element at
  // all.
  if (d.empty()) return;
  out += "<path d=\"" + d + "\" " + attributes + "/>\n";
}

// `text` and `attributes` go into the document as they are, so whatever could hold markup
// characters must be escaped by the caller. x and y give the anchor point and the baseline.
void AppendText(std::string& out, int x, int y, const std::string& text,
                const char* attributes = nullptr) {
  out += "<text x=\"";
  AppendInteger(out, x);
  out += "\" y=\"";
  AppendInteger(out, y);
  out += '"';
  if (attributes) (out += ' ') += attributes;
  out += '>' + text + "</text>\n";
}

// One legend item: a short line in `stroke` and its text.
void AppendLegendLine(std::string& out, int left, int slot, int y, Rgb stroke, const char* width,
                      const std::string& text) {
  // Items stand side by side in slots of equal width. The sample line is 20 pixels long and raised
  // 4 above the baseline; the text starts 6 pixels after it.
  const int x = left + slot * kLegendItemWidth;
  out += "<path d=\"M" + std::to_string(x) + ' ' + std::to_string(y - 4) + "h20\" stroke=\"" +
         Colour(stroke) + "\" stroke-width=\"" + width + "\"/>\n";
  AppendText(out, x + 26, y, text);
}

}  // namespace

// SVG paints elements in document order, so the order of the appends below decides what covers
// what.
std::string GraphSvg(const GraphBins& bins, double dt, const std::string& decimalSeparator,
                     const GraphLayout& layout) {
  const int left = layout.left;
  const int right = layout.left + layout.plotWidth;
  const int energyBottom = layout.energyBottom;
  // Escaped here once, because the labels and legend values built with it are written without
  // further escaping.
  const std::string separator = XmlEscaped(ShownSeparator(decimalSeparator));
  const std::vector<GraphBin>& all = bins.Bins();
  // Steps count from 0, so the last is one less than their number; an empty run counts as standing
  // at step 0.
  const std::int32_t lastStep = std::max(bins.Steps() - 1, 0);

  TimeAxis time;
  time.dt = dt;
  time.span = std::max(lastStep * dt, kLeastTimeSpan);
  time.ticks = MakeTicks(0.0, time.span, layout.timeTicks, layout.timeAxisToTick);
  // The ticks must come from the run's own span before it is replaced. A run of 7.3 s with 5
  // intervals gets a step of 2 s and an axis to 8 s; without the widening, its last tick is at 6 s
  // and the axis still ends at 7.3 s.
  if (layout.timeAxisToTick) time.span = time.ticks.Value(time.ticks.lastIndex);
  time.left = layout.left;
  time.width = layout.plotWidth;

  // The three momentum series share one axis, so their extremes are taken together. Merged bins
  // keep their lowest and highest values, so no peak is lost however wide the bins are.
  double pLow = 0.0, pHigh = 0.0, keHigh = 0.0;
  for (const GraphBin& bin : all) {
    pLow = std::min({pLow, bin.p1.min, bin.p2.min, bin.p.min});
    pHigh = std::max({pHigh, bin.p1.max, bin.p2.max, bin.p.max});
    keHigh = std::max(keHigh, bin.ke.max);
  }
  const ValueAxis momentum =
      MakeValueAxis(pLow, pHigh, layout.valueTicks, layout.momentumTop, layout.momentumBottom);
  const ValueAxis energy =
      MakeValueAxis(0.0, keHigh, layout.valueTicks, layout.energyTop, layout.energyBottom);
  // An empty run shows zeros in the legends.
  const GraphBin latest = all.empty() ? GraphBin{} : all.back();

  std::string out;
  out.reserve(64 * 1024);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         std::to_string(layout.width) + "\" height=\"" + std::to_string(layout.height) +
         "\" viewBox=\"0 0 " + std::to_string(layout.width) + ' ' + std::to_string(layout.height) +
         "\" font-family=\"'Liberation Sans', Arial, sans-serif\" font-size=\"" +
         std::to_string(layout.fontSize) + "\">\n";
  out += "<title>Momentum and kinetic energy over time</title>\n";
  // The summary gets the caller's separator, not the escaped one: the whole sentence is escaped
  // here, and an escaped separator would be escaped twice.
  out += "<desc>" + XmlEscaped(GraphSummary(bins, dt, decimalSeparator)) + "</desc>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";

  // Grid: a vertical line at each time tick through both plots, a
  // horizontal one at each value tick.
  std::string grid;
  // All grid lines go into one path, each as a move and a straight stroke, as they share a colour.
  for (std::int64_t i = time.ticks.firstIndex; i <= time.ticks.lastIndex; ++i) {
    const Tenths x = time.XOfTime(time.ticks.Value(i));
    for (const ValueAxis* axis : {&momentum, &energy}) {
      grid += 'M';
      AppendTenths(grid, x);
      grid += ' ';
      AppendInteger(grid, axis->top);
      grid += 'V';
      AppendInteger(grid, axis->bottom);
    }
  }
  for (const ValueAxis* axis : {&momentum, &energy}) {
    for (std::int64_t i = axis->ticks.firstIndex; i <= axis->ticks.lastIndex; ++i) {
      grid += 'M';
      AppendInteger(grid, left);
      grid += ' ';
      AppendTenths(grid, axis->Y(axis->ticks.Value(i)));
      grid += 'H';
      AppendInteger(grid, right);
    }
  }
  AppendPathElement(out, grid, "stroke=\"" + Colour(kGridColour) + "\" fill=\"none\"");
  // Without negative values the axis starts at 0, and the zero line would coincide with the lower
  // edge of the plot's frame. The energy axis starts at 0 in any case.
  if (momentum.low < 0) {
    std::string zero = "M" + std::to_string(left) + ' ';
    AppendTenths(zero, momentum.Y(0.0));
    zero += 'H' + std::to_string(right);
    AppendPathElement(out, zero, "stroke=\"" + Colour(kZeroLineColour) + "\"");
  }

  // Impacts, behind the curves.
  std::string impacts;
  // One call serves both plots, so an impact that is drawn shows at the same x in each.
  AppendMarks(bins, time, kImpactEvent, [&](Tenths x) {
    for (const ValueAxis* axis : {&momentum, &energy}) {
      impacts += 'M';
      AppendTenths(impacts, x);
      impacts += ' ';
      AppendInteger(impacts, axis->top);
      impacts += 'V';
      AppendInteger(impacts, axis->bottom);
    }
  });
  AppendPathElement(out, impacts,
                    "stroke=\"" + Colour(kImpactColour) + "\" stroke-dasharray=\"4 3\" fill=\"none\"");

  // The curves, totals on top.
  out += "<g fill=\"none\" stroke-width=\"1.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\">\n";
  // The order of the rows is the painting order: where a ball's momentum equals the total, the
  // black line covers it. The width given here overrides the group's.
  const struct {
    Extent GraphBin::*series;
    const ValueAxis* axis;
    Rgb colour;
    const char* width;
  } curves[] = {{&GraphBin::p1, &momentum, kBall1Colour, "1.5"},
                {&GraphBin::p2, &momentum, kBall2Colour, "1.5"},
                {&GraphBin::p, &momentum, kTotalColour, "2"},
                {&GraphBin::ke, &energy, kTotalColour, "2"}};
  for (const auto& curve : curves) {
    std::string d;
    AppendSeries(d, bins, time, *curve.axis, curve.series);
    AppendPathElement(out, d,
                      "stroke=\"" + Colour(curve.colour) + "\" stroke-width=\"" + curve.width + "\"");
  }
  out += "</g>\n";

  // Plot frames, then the wall bounces under the momentum plot.
  for (const ValueAxis* axis : {&momentum, &energy})
    out += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(axis->top) +
           "\" width=\"" + std::to_string(layout.plotWidth) + "\" height=\"" +
           std::to_string(axis->bottom - axis->top) + "\" fill=\"none\" stroke=\"" +
           Colour(kFrameColour) + "\"/>\n";
  const struct {
    std::uint8_t event;
    int lane;
    Rgb colour;
  } wallMarks[] = {{kWallBounce1Event, layout.wallLane1, kBall1Colour},
                   {kWallBounce2Event, layout.wallLane2, kBall2Colour}};
  for (const auto& kind : wallMarks) {
    std::string marks;
    // Each ball's marks are thinned out on their own, so a bounce of one never hides a bounce of
    // the other at the same x.
    AppendMarks(bins, time, kind.event, [&](Tenths x) {
      marks += 'M';
      AppendTenths(marks, x);
      marks += ' ';
      AppendInteger(marks, kind.lane);
      // From the apex 3 right and 6 down, 6 left, and closed: a triangle pointing up. In the full
      // layout lane 183 reaches down to 189, which leaves 2 pixels before the next lane at 191.
      marks += "l3 6h-6z";
    });
    AppendPathElement(out, marks, "fill=\"" + Colour(kind.colour) + "\"");
  }

  // Texts: headings, legends with the last step's values, tick labels.
  if (layout.legends) {
    AppendText(out, left, layout.momentumHeadingY, "Momentum p (mass \xC3\x97 velocity units)",
               "font-weight=\"bold\"");
    // The legend baselines, 32 here and 236 below, are fixed numbers that fit kFullGraph, between
    // its headings at 16 and 220 and its plot tops at 40 and 244. Another layout with legends must
    // keep these rows free.
    AppendLegendLine(out, left, 0, 32, kTotalColour, "2", "total " + TwoDecimals(latest.p.last, separator));
    AppendLegendLine(out, left, 1, 32, kBall1Colour, "1.5", "ball 1 " + TwoDecimals(latest.p1.last, separator));
    AppendLegendLine(out, left, 2, 32, kBall2Colour, "1.5", "ball 2 " + TwoDecimals(latest.p2.last, separator));
    AppendText(out, left, layout.energyHeadingY, "Kinetic energy KE (mass \xC3\x97 velocity units\xC2\xB2)",
               "font-weight=\"bold\"");
    AppendLegendLine(out, left, 0, 236, kTotalColour, "2", "total " + TwoDecimals(latest.ke.last, separator));
  } else {
    AppendText(out, left, layout.momentumHeadingY, "Momentum p", "font-weight=\"bold\"");
    AppendText(out, left, layout.energyHeadingY, "Kinetic energy KE", "font-weight=\"bold\"");
  }

  for (const ValueAxis* axis : {&momentum, &energy}) {
    for (std::int64_t i = axis->ticks.firstIndex; i <= axis->ticks.lastIndex; ++i) {
      const Tenths y = axis->Y(axis->ticks.Value(i));
      // Adding 5 before the division rounds tenths to the nearest pixel: 1456 gives 146. The 4
      // pixels more lower the baseline so that the digits stand about level with their grid line.
      AppendText(out, left - 6, static_cast<int>((y + 5) / 10) + 4, axis->ticks.Label(i, separator),
                 "text-anchor=\"end\"");
    }
  }
  for (std::int64_t i = time.ticks.firstIndex; i <= time.ticks.lastIndex; ++i) {
    const Tenths x = time.XOfTime(time.ticks.Value(i));
    AppendText(out, static_cast<int>((x + 5) / 10), energyBottom + layout.fontSize + 4,
               time.ticks.Label(i, separator), "text-anchor=\"middle\"");
  }
  if (!layout.legends) {
    // Left of the first time label, which is centred on its tick (its half
    // width reckoned at 0.3 em a character, as digits are about 0.55 em).
    const std::size_t firstLabel = time.ticks.Label(time.ticks.firstIndex, separator).size();
    // For the label "0" at font size 11 this is 1 × 11 × 3 / 10 = 3, so in the compact layout "t
    // (s)" ends at 34 - 4 - 3 = 27.
    const int firstHalf = static_cast<int>(firstLabel) * layout.fontSize * 3 / 10;
    AppendText(out, left - 4 - firstHalf, energyBottom + layout.fontSize + 4, "t (s)", "text-anchor=\"end\"");
    // The document is closed here for a layout without legends; whatever is added further down
    // appears in the full graph only.
    out += "</svg>\n";
    return out;
  }
  AppendText(out, right, energyBottom + 36, "time t (s)", "text-anchor=\"end\"");

  // The marks' legend, under the time axis.
  const int legendY = energyBottom + 36;
  // The samples repeat the dash pattern, the triangle and the colours used in the plots, and must
  // change along with them.
  out += "<path d=\"M" + std::to_string(left + 10) + ' ' + std::to_string(legendY - 11) +
         "v14\" stroke=\"" + Colour(kImpactColour) + "\" stroke-dasharray=\"4 3\"/>\n";
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // "ba" of "ball" would be read as part of \x93.
  AppendText(out, left + 26, legendY, "ball\xE2\x80\x93" "ball impact");
  const int wallX = left + kLegendItemWidth;
  out += "<path d=\"M" + std::to_string(wallX + 5) + ' ' + std::to_string(legendY - 9) +
         "l3 6h-6z\" fill=\"" + Colour(kBall1Colour) + "\"/>\n";
  out += "<path d=\"M" + std::to_string(wallX + 15) + ' ' + std::to_string(legendY - 9) +
         "l3 6h-6z\" fill=\"" + Colour(kBall2Colour) + "\"/>\n";
  AppendText(out, wallX + 26, legendY, "wall bounce (ball 1, ball 2)");
  out += "</svg>\n";
  return out;
}

// Returns plain text with the separator unescaped, so a caller that puts it into XML must escape
// it. An empty run reads as time 0 with zero totals.
std::string GraphSummary(const GraphBins& bins, double dt, const std::string& decimalSeparator) {
  const std::string separator = ShownSeparator(decimalSeparator);
  const GraphBin latest = bins.Bins().empty() ? GraphBin{} : bins.Bins().back();
  const double t = std::max(bins.Steps() - 1, 0) * dt;
  return "Momentum and kinetic energy over time. At t = " + TwoDecimals(t, separator) +
         " s the total momentum is " + TwoDecimals(latest.p.last, separator) +
         " (mass \xC3\x97 velocity units) and the total kinetic energy " +
         TwoDecimals(latest.ke.last, separator) + " (mass \xC3\x97 velocity units squared).";
}

}  // namespace quelvar
