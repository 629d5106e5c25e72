#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "sim/SimState.h"
#include "tools/trace/TraceOptions.h"

namespace quelvar {

constexpr const char* kTraceCsvHeader = "step,t,x1,x2,v1,v2,px1,px2,hit,p,ke";

// One CSV row for the state after `step` ticks: positions and velocities in
// the shortest form that reads back to the same double, p and ke in velocity
// units. No line end.
std::string TraceRow(std::int32_t step, const SimState& s);

// A composed frame: width * height values 0xFFRRGGBB, row after row from the
// top. Valid only during the call that receives it.
struct FramePixels {
  int width = 0, height = 0;
  const std::uint32_t* pixels = nullptr;
};

// Each receives one thing a run makes and returns false if it could not be
// kept, which ends the run at once. Lines come with their '\n'.
using LineSink = std::function<bool(std::string_view line)>;
using FrameSink = std::function<bool(std::int32_t step, const FramePixels& frame)>;

// Runs what the main window does: the state as the window is created, each
// track bar that differs from its design-time position moved once (a redraw,
// with the balls still standing), the combo box set, Start, then one frame per
// timer tick. Gives `lines` the header and rows 0..steps; when a picture
// directory or a GIF file is set, gives `frames` the frames of the chosen
// steps, their texts drawn with `decimalSeparator`. The row of a step comes
// before its frame. Returns false when a sink refused something.
bool RunTrace(const TraceOptions& options, const LineSink& lines, const FrameSink& frames,
              const std::string& decimalSeparator);

}  // namespace quelvar
