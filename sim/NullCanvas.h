#pragma once

#include <array>
#include <string>

#include "sim/Canvas.h"

namespace quelvar {

// Drawing that goes nowhere: for steps whose frame nobody looks at, which
// still run through ComposeFrame, where the model steps and the frame's
// values (arrow tips, velocity texts) are worked out.
class NullCanvas final : public Canvas {
 public:
  void CreatePicture(int, int) override {}
  void SetPenColor(Rgb) override {}
  void SetPenWidth(int) override {}
  void SetBrushColor(Rgb) override {}
  void SetFontHeight(int) override {}
  void SetFontColor(Rgb) override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void Polygon(const std::array<Point, 3>&) override {}
  void TextOut(int, int, const std::string&) override {}
};

}  // namespace quelvar
