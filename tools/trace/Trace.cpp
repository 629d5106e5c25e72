#include "tools/trace/Trace.h"

#include <charconv>
#include <optional>

#include "render/PixelCanvas.h"
#include "sim/Frame.h"
#include "sim/NullCanvas.h"
#include "sim/Rounding.h"

namespace quelvar {

namespace {

std::string Shortest(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The window's frame operation; keeps the picture when `keep` is set.
class FrameDrawer {
 public:
  explicit FrameDrawer(const std::string& separator) : separator_(separator) {}

  void Draw(SimState& s, bool keep) {
    kept_ = keep;
    if (keep) {
      ComposeFrame(s, picture_, separator_);
    } else {
      NullCanvas canvas;
      ComposeFrame(s, canvas, separator_);
    }
  }

  // The kept picture of the last Draw, if any.
  std::optional<FramePixels> Picture() const {
    if (!kept_) return std::nullopt;
    return FramePixels{picture_.width(), picture_.height(), picture_.pixels()};
  }

 private:
  const std::string& separator_;
  PixelCanvas picture_;
  bool kept_ = false;
};

}  // namespace

std::string TraceRow(std::int32_t step, const SimState& s) {
  const double t = step * s.dt;
  const double momentum =
      static_cast<double>((Extended(s.m1) * s.v1 + Extended(s.m2) * s.v2) / s.scale);
  const double energy = static_cast<double>(
      (Extended(s.m1) * s.v1 * s.v1 + Extended(s.m2) * s.v2 * s.v2) / 2 /
      (Extended(s.scale) * s.scale));
  std::string row = std::to_string(step);
  for (double value : {t, s.x1, s.x2, s.v1, s.v2}) row += ',' + Shortest(value);
  for (std::int32_t value : {s.px1, s.px2, s.hit}) row += ',' + std::to_string(value);
  row += ',' + Shortest(momentum) + ',' + Shortest(energy);
  return row;
}

bool RunTrace(const TraceOptions& options, const LineSink& lines, const FrameSink& frames,
              const std::string& decimalSeparator) {
  const TraceOptions design;
  const auto wanted = [&](std::int32_t step) {
    return (!options.pngDir.empty() || !options.gifFile.empty()) && options.frames.Contains(step);
  };
  SimState s;
  FrameDrawer drawer(decimalSeparator);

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

  if (!lines(std::string(kTraceCsvHeader) + '\n')) return false;
  for (std::int32_t step = 0; step <= options.steps; ++step) {
    if (step > 0) drawer.Draw(s, wanted(step));
    if (!lines(TraceRow(step, s) + '\n')) return false;
    if (const auto picture = drawer.Picture(); picture && !frames(step, *picture)) return false;
  }
  return true;
}

}  // namespace quelvar
