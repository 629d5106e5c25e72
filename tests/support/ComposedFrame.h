#pragma once

#include <QImage>
#include <string>

#include "Frame.h"
#include "QImageCanvas.h"

// One frame of `s` composed and drawn the way the window draws it (which
// steps the model once), as a 620 x 200 picture of its own.
inline QImage ComposedFrame(quelvar::SimState& s, const std::string& decimalSeparator = ".") {
  QImageCanvas canvas;
  canvas.CreatePicture(quelvar::kFrameWidth, quelvar::kFrameHeight);
  s.frame = &canvas;
  quelvar::ComposeFrame(s, decimalSeparator);
  s.frame = nullptr;
  return canvas.Finish().copy();
}

// The frame the window shows as it opens, with the design-time controls.
inline QImage ComposedFirstFrame(const std::string& decimalSeparator = ".") {
  quelvar::SimState s;
  quelvar::InitState(s, 4, -3, 1, 1);
  return ComposedFrame(s, decimalSeparator);
}
