#pragma once

#include <cstdint>
#include <string>

#include "sim/Canvas.h"

namespace quelvar::svg {

// Pieces of an SVG document, written briefly and the same on every
// platform.

using Tenths = std::int64_t;  // a coordinate in tenths of a pixel

// `pixels` rounded to the nearest tenth, halves away from zero.
Tenths ToTenths(double pixels);

void AppendInteger(std::string& out, std::int64_t value);
// "12", "12.5", "-0.3": no trailing zero.
void AppendTenths(std::string& out, Tenths value);

// "#rrggbb".
std::string Colour(Rgb colour);

// `text` with &, <, > and " as XML writes them in text and attributes.
std::string XmlEscaped(const std::string& text);

// `separator` if it is one well-formed UTF-8 character that XML can hold
// and that is no control character; else ".".
std::string ShownSeparator(const std::string& separator);

// A path of straight segments through points whose x never decreases,
// appended to `out` as path data as briefly as SVG allows: a point where
// the line already is is dropped, horizontal runs become one H, vertical
// moves a V. A single point becomes a dot (seen with round caps).
class Polyline {
 public:
  explicit Polyline(std::string& out) : out_(out) {}

  void To(Tenths x, Tenths y);
  // Ends the path.
  void Finish();

 private:
  void Flush();

  std::string& out_;
  bool started_ = false, drawn_ = false;
  Tenths x_ = 0, y_ = 0, horizontalTo_ = 0;
};

}  // namespace quelvar::svg
