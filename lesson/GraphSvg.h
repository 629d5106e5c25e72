#pragma once

#include <string>

#include "lesson/GraphBins.h"

namespace quelvar {

// Where a graph puts things, in pixels (SVG user units). A run's bins
// (GraphBins) are at most one per pixel column of a plot: plotWidth.
struct GraphLayout {
  int width, height;
  int left, plotWidth;                  // both plots; tick labels left of `left`
  int momentumTop, momentumBottom;
  int wallLane1, wallLane2;             // apexes of the wall bounce marks
  int energyTop, energyBottom;
  int momentumHeadingY, energyHeadingY;  // baselines of the plots' headings
  int fontSize;
  int valueTicks, timeTicks;            // about how many ticks an axis gets
  // The full graph has legends with the last step's values, units in its
  // headings and a legend of its marks; the compact one leaves them to the
  // page around it.
  bool legends;
  // The full graph's time axis ends at the last step. The compact one, made
  // again and again while its run goes on, ends at the first time tick at or
  // after it, so that its ticks, labels and drawn steps stay where they are
  // until the run passes that tick.
  bool timeAxisToTick;
};

// The graph quelvar-trace and the page save.
constexpr GraphLayout kFullGraph{648, 410, 60, 560, 40, 180, 183, 191, 244, 364, 16, 220, 12, 4, 6, true, false};
// The graph the page's lesson panel shows: no text smaller than 11 px where
// it is shown at its own size.
constexpr GraphLayout kCompactGraph{304, 192, 34, 256, 16, 84, 86, 94, 120, 166, 11, 113, 11, 3, 5, false, true};

constexpr int kGraphWidth = kFullGraph.width;
constexpr int kGraphHeight = kFullGraph.height;
constexpr int kGraphPlotWidth = kFullGraph.plotWidth;

// The graph of a run as an SVG 1.1 document in UTF-8: above, the momentum
// of each ball in its colour and the total in black; below, the total
// kinetic energy; one time axis in seconds for both. Ball–ball impacts are
// dashed maroon lines through both plots, wall bounces small triangles
// under the momentum plot in the colour of the ball that bounced, at most
// one mark of a kind every few pixels. The legends give the last step's
// values. `bins` hold steps 0..N of a run whose steps are `dt` seconds
// apart; numbers have two decimals, or as many as an axis step needs, with
// `decimalSeparator` (a character that XML cannot hold gives a point).
// The same bins, dt and separator always give the same bytes.
// `layout` places it; `bins` should hold at most layout.plotWidth bins.
std::string GraphSvg(const GraphBins& bins, double dt, const std::string& decimalSeparator,
                     const GraphLayout& layout = kFullGraph);

// The graph in one sentence, for its text alternative: the time of the
// last step and the totals there, two decimals with `decimalSeparator`.
std::string GraphSummary(const GraphBins& bins, double dt, const std::string& decimalSeparator);

}  // namespace quelvar
