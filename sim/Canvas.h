#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quelvar {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
  friend constexpr bool operator!=(Rgb a, Rgb b) { return !(a == b); }
};

constexpr Rgb kBlack{0x00, 0x00, 0x00};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kSilver{0xC0, 0xC0, 0xC0};
constexpr Rgb kRed{0xFF, 0x00, 0x00};
constexpr Rgb kBlue{0x00, 0x00, 0xFF};
constexpr Rgb kMaroon{0x80, 0x00, 0x00};

struct Point {
  int x = 0, y = 0;
  friend constexpr bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
};

// The drawing operations a frame is composed of. Coordinates are integer
// pixels of the picture, origin top-left, y downwards. A box (x1, y1, x2, y2)
// covers x1 <= x < x2 and y1 <= y < y2: its right and bottom edges are
// excluded.
class Canvas {
 public:
  virtual ~Canvas() = default;

  // Starts a new picture of the given size with a black pen 1 pixel wide, a
  // solid white brush and the platform's default dialog font.
  virtual void CreatePicture(int width, int height) = 0;

  virtual void SetPenColor(Rgb color) = 0;
  virtual void SetPenWidth(int pixels) = 0;
  virtual void SetBrushColor(Rgb color) = 0;  // solid
  // Character height without internal leading (the em), in pixels.
  virtual void SetFontHeight(int pixels) = 0;
  virtual void SetFontColor(Rgb color) = 0;

  // Filled with the brush, outlined with the pen inside the box.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // The ellipse inscribed in the box, filled with the brush, its outline
  // with the pen inside the box.
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  // Moves the pen position without drawing.
  virtual void MoveTo(int x, int y) = 0;
  // A line with the pen from the pen position to (x, y), that end point
  // excluded; the pen position becomes (x, y).
  virtual void LineTo(int x, int y) = 0;
  // A triangle filled with the brush and outlined with the pen.
  virtual void Polygon(const std::array<Point, 3>& points) = 0;
  // UTF-8 text in the font and font colour, its cell's top-left corner at
  // (x, y), the cell filled with the brush colour first.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
};

}  // namespace quelvar
