#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "sim/Canvas.h"
#include "sim/SimState.h"

// Records every drawing call as one line of text, e.g. "Rectangle 0 0 620 200"
// or "PenColor C0C0C0". When `watched` is set, each line also records the
// state's x1 at the moment of the call, to show where Step() ran, and
// whether the state's picture was this canvas then.
class RecordingCanvas final : public quelvar::Canvas {
 public:
  std::vector<std::string> calls;
  std::vector<double> x1AtCall;
  std::vector<bool> drawnAsStatePicture;
  const quelvar::SimState* watched = nullptr;

  void CreatePicture(int w, int h) override { Add("CreatePicture " + Ints({w, h})); }
  void SetPenColor(quelvar::Rgb c) override { Add("PenColor " + Hex(c)); }
  void SetPenWidth(int w) override { Add("PenWidth " + std::to_string(w)); }
  void SetBrushColor(quelvar::Rgb c) override { Add("BrushColor " + Hex(c)); }
  void SetFontHeight(int h) override { Add("FontHeight " + std::to_string(h)); }
  void SetFontColor(quelvar::Rgb c) override { Add("FontColor " + Hex(c)); }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    Add("Rectangle " + Ints({x1, y1, x2, y2}));
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    Add("Ellipse " + Ints({x1, y1, x2, y2}));
  }
  void MoveTo(int x, int y) override { Add("MoveTo " + Ints({x, y})); }
  void LineTo(int x, int y) override { Add("LineTo " + Ints({x, y})); }
  void Polygon(const std::array<quelvar::Point, 3>& p) override {
    Add("Polygon " + Ints({p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y}));
  }
  void TextOut(int x, int y, const std::string& text) override {
    Add("TextOut " + Ints({x, y}) + " '" + text + "'");
  }

 private:
  void Add(std::string line) {
    calls.push_back(std::move(line));
    x1AtCall.push_back(watched ? watched->x1 : 0.0);
    drawnAsStatePicture.push_back(watched && watched->frame == this);
  }
  static std::string Ints(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += (s.empty() ? "" : " ") + std::to_string(v);
    return s;
  }
  static std::string Hex(quelvar::Rgb c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", c.r, c.g, c.b);
    return buffer;
  }
};
