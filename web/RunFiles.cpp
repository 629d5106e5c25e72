/*
 * Replays a run from its settings instead of reading a recorded one: a fresh WindowRun is begun,
 * then ticked up to the requested step, while each state becomes a CSV row or each picture a GIF
 * frame.
 */
#include "web/RunFiles.h"

#include "gif/RunAnimation.h"
#include "lesson/StepCsv.h"
#include "render/PixelCanvas.h"
#include "sim/NullCanvas.h"

namespace quelvar {

std::string RunStepCsv(const WindowSettings& settings, std::int32_t steps) {
  const std::string separator = ".";  // the frames are not kept: their texts do not matter
  WindowRun run(settings, separator);
  NullCanvas nothing;
  run.Begin(nothing);
  std::string csv = std::string(kStepCsvHeader) + '\n';
  csv += StepCsvRow(0, run.State()) + '\n';
  // Row 0 is already written, so steps = 2 ticks twice and adds rows 1 and 2; zero or less leaves
  // the header and row 0.
  while (run.Step() < steps) {
    run.Tick(nothing);
    csv += StepCsvRow(run.Step(), run.State()) + '\n';
  }
  return csv;
}

std::string RunAnimationGif(const WindowSettings& settings, std::int32_t lastStep,
                            const std::string& decimalSeparator, std::string& error) {
  WindowRun run(settings, decimalSeparator);
  PixelCanvas picture;
  GifEncoder encoder = RunAnimationEncoder();
  run.Begin(picture);
  for (;;) {
    if (!encoder.AddFrame(picture.width(), picture.height(), picture.pixels())) break;
    // Tested after the frame is added, so lastStep itself is included: lastStep = 2 gives three
    // frames.
    if (run.Step() >= lastStep) break;
    run.Tick(picture);
  }
  std::string gif = encoder.Finish();
  error = encoder.error();
  return gif;
}

std::string RunFileName(const WindowSettings& settings, std::int32_t lastStep) {
  const auto in = [](std::int32_t index) {
    // The range check keeps -1, a text that names no item, from indexing the array.
    return index >= 0 && index < kRestitutionItemCount ? kRestitutionItems[index] : "unknown";
  };
  return "quelvar-v1_" + std::to_string(settings.v1) + "-v2_" + std::to_string(settings.v2) +
         "-m1_" + std::to_string(settings.m1) + "-m2_" + std::to_string(settings.m2) + "-e_" +
         in(settings.restitutionIndex) + "-step_" + std::to_string(lastStep);
}

}  // namespace quelvar
