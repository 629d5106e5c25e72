/*
 * Replays one run and hands what it makes to two sinks, text lines to one and pictures to the
 * other. The options become the settings of a WindowRun, and one loop then takes it through step 0
 * and the ticks after it. A sink that returns false ends the run at once.
 */
#include "tools/trace/Trace.h"

#include <optional>

#include "lesson/StepCsv.h"
#include "lesson/WindowRun.h"
#include "render/PixelCanvas.h"
#include "sim/NullCanvas.h"

namespace quelvar {

bool RunTrace(const TraceOptions& options, const LineSink& lines, const FrameSink& frames,
              const std::string& decimalSeparator, Lesson* lesson) {
  const auto wanted = [&](std::int32_t step) {
    return (!options.pngDir.empty() || !options.gifFile.empty()) && options.frames.Contains(step);
  };
  std::optional<Lesson> ownLesson;
  // The impact table is read from a lesson, so one is made here when the caller gave none.
  if (options.impacts && !lesson) lesson = &ownLesson.emplace();
  WindowSettings settings;
  settings.v1 = options.v1;
  settings.v2 = options.v2;
  settings.m1 = options.m1;
  settings.m2 = options.m2;
  settings.restitutionIndex = options.restitutionIndex;
  WindowRun run(settings, decimalSeparator, lesson);
  PixelCanvas picture;
  NullCanvas nothing;
  const auto canvasFor = [&](std::int32_t step) -> Canvas& {
    if (wanted(step)) return picture;
    return nothing;
  };

  if (!lines(std::string(options.impacts ? kImpactCsvHeader : kStepCsvHeader) + '\n'))
    return false;
  // Kept across steps so that each impact is written once: when the list grows from 2 to 3, only
  // index 2 is new.
  std::size_t impactsWritten = 0;
  for (std::int32_t step = 0; step <= options.steps; ++step) {
    if (step == 0) {
      run.Begin(canvasFor(0));
    } else {
      run.Tick(canvasFor(step));
    }
    if (options.impacts) {
      for (; impactsWritten < lesson->Impacts().size(); ++impactsWritten)
        if (!lines(ImpactCsvRow(lesson->Impacts()[impactsWritten]) + '\n')) return false;
    } else if (!lines(StepCsvRow(step, run.State()) + '\n')) {
      return false;
    }
    if (wanted(step) && !frames(step, FramePixels{picture.width(), picture.height(), picture.pixels()}))
      return false;
  }
  return true;
}

}  // namespace quelvar
