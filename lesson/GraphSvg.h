#pragma once

#include <string>

#include "lesson/GraphBins.h"

namespace quelvar {

// The graph's size in pixels (SVG user units), and the width of its plots:
// a run's bins (GraphBins) are at most one per pixel column of a plot.
constexpr int kGraphWidth = 648;
constexpr int kGraphHeight = 410;
constexpr int kGraphPlotWidth = 560;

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
std::string GraphSvg(const GraphBins& bins, double dt, const std::string& decimalSeparator);

// The graph in one sentence, for its text alternative: the time of the
// last step and the totals there, two decimals with `decimalSeparator`.
std::string GraphSummary(const GraphBins& bins, double dt, const std::string& decimalSeparator);

}  // namespace quelvar
