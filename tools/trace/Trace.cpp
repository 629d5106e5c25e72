#include "tools/trace/Trace.h"

#include <charconv>
#include <optional>

#include "sim/Frame.h"
#include "sim/Rounding.h"
#include "ui/QImageCanvas.h"

namespace {

using quelvar::Extended;

// Drawing that goes nowhere: the steps whose frames nobody asked for still
// run through the same composition, which is where the model steps.
class NullCanvas final : public quelvar::Canvas {
 public:
  void CreatePicture(int, int) override {}
  void SetPenColor(quelvar::Rgb) override {}
  void SetPenWidth(int) override {}
  void SetBrushColor(quelvar::Rgb) override {}
  void SetFontHeight(int) override {}
  void SetFontColor(quelvar::Rgb) override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void Polygon(const std::array<quelvar::Point, 3>&) override {}
  void TextOut(int, int, const std::string&) override {}
};

std::string Shortest(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The window's frame operation; returns the picture when `keep` is set.
std::optional<QImage> DrawFrame(quelvar::SimState& s, bool keep, const std::string& separator) {
  if (!keep) {
    NullCanvas canvas;
    quelvar::ComposeFrame(s, canvas, separator);
    return std::nullopt;
  }
  quelvar::QImageCanvas canvas;
  quelvar::ComposeFrame(s, canvas, separator);
  return canvas.Finish();
}

}  // namespace

std::string TraceRow(std::int32_t step, const quelvar::SimState& s) {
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

bool RunTrace(const TraceOptions& options, std::ostream& csv, const FrameSink& frames,
              const std::string& decimalSeparator) {
  const TraceOptions design;
  const auto wanted = [&](std::int32_t step) {
    return static_cast<size_t>(step) < options.frames.size() && options.frames[step];
  };
  quelvar::SimState s;

  // The window as created, then each control moved to its chosen value.
  quelvar::InitState(s, design.v1, design.v2, design.m1, design.m2);
  std::optional<QImage> onScreen = DrawFrame(s, wanted(0), decimalSeparator);
  const auto moveTrackBar = [&](std::int32_t designPos, std::int32_t pos,
                                void (*set)(quelvar::SimState&, std::int32_t)) {
    if (pos == designPos) return;
    set(s, pos);
    onScreen = DrawFrame(s, wanted(0), decimalSeparator);
  };
  moveTrackBar(design.v1, options.v1, quelvar::SetVelocity1);
  moveTrackBar(design.v2, options.v2, quelvar::SetVelocity2);
  moveTrackBar(design.m1, options.m1, quelvar::SetMass1);
  moveTrackBar(design.m2, options.m2, quelvar::SetMass2);
  quelvar::SetRestitution(s, options.restitutionIndex);
  quelvar::StartRun(s);

  csv << kTraceCsvHeader << '\n' << TraceRow(0, s) << '\n';
  if (onScreen && !frames(0, *onScreen)) return false;
  for (std::int32_t step = 1; step <= options.steps; ++step) {
    const auto frame = DrawFrame(s, wanted(step), decimalSeparator);
    csv << TraceRow(step, s) << '\n';
    if (frame && !frames(step, *frame)) return false;
  }
  return true;
}
