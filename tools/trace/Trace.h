#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "lesson/Lesson.h"
#include "tools/trace/TraceOptions.h"

namespace quelvar {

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
// timer tick. Gives `lines` the header and rows 0..steps (lesson/StepCsv.h);
// when a picture directory or a GIF file is set, gives `frames` the frames of
// the chosen steps, their texts drawn with `decimalSeparator`. The row of a
// step comes before its frame. When `lesson` is given it follows every
// frame, those before Start included. With options.impacts `lines` gets the
// impact table instead of the steps: its header, then each impact's row
// (lesson/ImpactTable.h) as its step is made. Returns false when a sink
// refused something.
bool RunTrace(const TraceOptions& options, const LineSink& lines, const FrameSink& frames,
              const std::string& decimalSeparator, Lesson* lesson = nullptr);

}  // namespace quelvar
