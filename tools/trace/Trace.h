#pragma once

#include <QImage>
#include <functional>
#include <ostream>
#include <string>

#include "sim/SimState.h"
#include "tools/trace/TraceOptions.h"

constexpr const char* kTraceCsvHeader = "step,t,x1,x2,v1,v2,px1,px2,hit,p,ke";

// One CSV row for the state after `step` ticks: positions and velocities in
// the shortest form that reads back to the same double, p and ke in velocity
// units.
std::string TraceRow(std::int32_t step, const quelvar::SimState& s);

// Receives the frame on screen after a step; returns false if it could not be
// kept, which ends the run.
using FrameSink = std::function<bool(std::int32_t step, const QImage& frame)>;

// Runs what the main window does: the state as the window is created, each
// track bar that differs from its design-time position moved once (a redraw,
// with the balls still standing), the combo box set, Start, then one frame per
// timer tick. Writes the header and rows 0..steps to `csv`; frames of the
// chosen steps go to `frames`, drawn with `decimalSeparator`. Returns false
// when `frames` refused one.
bool RunTrace(const TraceOptions& options, std::ostream& csv, const FrameSink& frames,
              const std::string& decimalSeparator);
