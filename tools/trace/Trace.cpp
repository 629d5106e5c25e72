#include "tools/trace/Trace.h"

#include <optional>

#include "lesson/StepCsv.h"
#include "render/PixelCanvas.h"
#include "sim/Frame.h"
#include "sim/NullCanvas.h"

namespace quelvar {

namespace {

// The window's frame operation; keeps the picture when `keep` is set, and
// lets the lesson, if any, follow the frame's step.
class FrameDrawer {
 public:
  FrameDrawer(const std::string& separator, Lesson* lesson)
      : separator_(separator), lesson_(lesson) {}

  void Draw(SimState& s, bool keep) {
    kept_ = keep;
    const SimState before = s;
    if (keep) {
      ComposeFrame(s, picture_, separator_);
    } else {
      NullCanvas canvas;
      ComposeFrame(s, canvas, separator_);
    }
    if (lesson_) lesson_->Follow(before, s);
  }

  // The kept picture of the last Draw, if any.
  std::optional<FramePixels> Picture() const {
    if (!kept_) return std::nullopt;
    return FramePixels{picture_.width(), picture_.height(), picture_.pixels()};
  }

 private:
  const std::string& separator_;
  Lesson* lesson_;
  PixelCanvas picture_;
  bool kept_ = false;
};

}  // namespace

bool RunTrace(const TraceOptions& options, const LineSink& lines, const FrameSink& frames,
              const std::string& decimalSeparator, Lesson* lesson) {
  const TraceOptions design;
  const auto wanted = [&](std::int32_t step) {
    return (!options.pngDir.empty() || !options.gifFile.empty()) && options.frames.Contains(step);
  };
  std::optional<Lesson> ownLesson;
  if (options.impacts && !lesson) lesson = &ownLesson.emplace();
  SimState s;
  FrameDrawer drawer(decimalSeparator, lesson);

  // The window as created, then each control moved to its chosen value.
  InitState(s, design.v1, design.v2, design.m1, design.m2);
  drawer.Draw(s, wanted(0));
  const auto moveTrackBar = [&](std::int32_t designPos, std::int32_t pos,
                                void (*set)(SimState&, std::int32_t)) {
    if (pos == designPos) return;
    set(s, pos);
    drawer.Draw(s, wanted(0));
  };
  moveTrackBar(design.v1, options.v1, SetVelocity1);
  moveTrackBar(design.v2, options.v2, SetVelocity2);
  moveTrackBar(design.m1, options.m1, SetMass1);
  moveTrackBar(design.m2, options.m2, SetMass2);
  SetRestitution(s, options.restitutionIndex);
  StartRun(s);

  if (!lines(std::string(options.impacts ? kImpactCsvHeader : kStepCsvHeader) + '\n'))
    return false;
  std::size_t impactsWritten = 0;
  for (std::int32_t step = 0; step <= options.steps; ++step) {
    if (step > 0) drawer.Draw(s, wanted(step));
    if (options.impacts) {
      for (; impactsWritten < lesson->Impacts().size(); ++impactsWritten)
        if (!lines(ImpactCsvRow(lesson->Impacts()[impactsWritten]) + '\n')) return false;
    } else if (!lines(StepCsvRow(step, s) + '\n')) {
      return false;
    }
    if (const auto picture = drawer.Picture(); picture && !frames(step, *picture)) return false;
  }
  return true;
}

}  // namespace quelvar
