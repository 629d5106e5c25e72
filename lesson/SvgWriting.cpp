/*
 * Builds SVG text by appending to strings, with coordinates held as whole tenths so that no
 * floating-point formatting is involved. Polyline holds back horizontal movement until a point at
 * another height arrives, so Finish must follow the last point or a trailing horizontal run is
 * lost.
 */
#include "lesson/SvgWriting.h"

#include <charconv>
#include <cmath>

namespace quelvar::svg {

Tenths ToTenths(double pixels) { return std::llround(pixels * 10); }

void AppendInteger(std::string& out, std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendTenths(std::string& out, Tenths value) {
  // The sign goes first because -3 / 10 is 0 and would lose it; -3 becomes "-0.3".
  if (value < 0) {
    out += '-';
    value = -value;
  }
  AppendInteger(out, value / 10);
  if (value % 10 != 0) {
    out += '.';
    out += static_cast<char>('0' + value % 10);
  }
}

std::string Colour(Rgb colour) {
  static const char* const kHex = "0123456789abcdef";
  std::string s = "#";
  for (std::uint8_t part : {colour.r, colour.g, colour.b}) {
    s += kHex[part >> 4];
    s += kHex[part & 15];
  }
  return s;
}

std::string ShownSeparator(const std::string& separator) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(separator.data());
  const std::size_t size = separator.size();
  std::uint32_t code = 0;
  std::size_t length = 0;
  if (size >= 1 && bytes[0] < 0x80) {
    code = bytes[0];
    length = 1;
  } else if (size >= 1 && bytes[0] >= 0xC2 && bytes[0] < 0xF5) {
    length = bytes[0] < 0xE0 ? 2 : bytes[0] < 0xF0 ? 3 : 4;
    // Keeps the lead byte's payload bits: C2 B7 starts as 2 and becomes B7 after the next byte.
    code = bytes[0] & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length && i < size; ++i) {
      // A zero length marks the sequence as malformed and also ends the loop.
      if ((bytes[i] & 0xC0) != 0x80) length = 0;
      code = (code << 6) | (bytes[i] & 0x3F);
    }
    // Rejects overlong forms and surrogates: E0 80 AC decodes to 2C, below 0x800.
    const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) length = 0;
  }
  const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0xFFFE ||
                       code == 0xFFFF;
  // Comparing length with size turns away both a cut-off sequence and a second character; an empty
  // separator has length 0.
  return length == 0 || length != size || control ? "." : separator;
}

std::string XmlEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

void Polyline::To(Tenths x, Tenths y) {
  if (!started_) {
    out_ += 'M';
    AppendTenths(out_, x);
    out_ += ' ';
    AppendTenths(out_, y);
    x_ = horizontalTo_ = x;
    y_ = y;
    started_ = true;
    return;
  }
  // Only the latest x is remembered: (0,50), (10,50), (20,50), (20,80) give "M0 5H2V8".
  if (y == y_) {
    horizontalTo_ = x;
    return;
  }
  // Must precede the comparison of x, because it moves x_ to the end of the pending run.
  Flush();
  if (x == x_) {
    out_ += 'V';
  } else {
    out_ += 'L';
    AppendTenths(out_, x);
    out_ += ' ';
  }
  AppendTenths(out_, y);
  x_ = horizontalTo_ = x;
  y_ = y;
  drawn_ = true;
}

void Polyline::Finish() {
  Flush();
  if (started_ && !drawn_) out_ += "h0";
}

void Polyline::Flush() {
  if (horizontalTo_ == x_) return;
  out_ += 'H';
  AppendTenths(out_, horizontalTo_);
  x_ = horizontalTo_;
  drawn_ = true;
}

}  // namespace quelvar::svg
