#pragma once

#include <QImage>
#include <string>

#include "sim/Frame.h"
#include "render/PixelCanvas.h"

// One frame of `s` composed and drawn the way the window draws it (which
// steps the model once), as a 620 x 200 picture of its own.
inline QImage ComposedFrame(quelvar::SimState& s, const std::string& decimalSeparator = ".") {
  quelvar::PixelCanvas canvas;
  quelvar::ComposeFrame(s, canvas, decimalSeparator);
  return QImage(reinterpret_cast<const uchar*>(canvas.pixels()), canvas.width(), canvas.height(),
                QImage::Format_RGB32)
      .copy();
}

// The frame the window shows as it opens, with the design-time controls.
inline QImage ComposedFirstFrame(const std::string& decimalSeparator = ".") {
  quelvar::SimState s;
  quelvar::InitState(s, 4, -3, 1, 1);
  return ComposedFrame(s, decimalSeparator);
}
