#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gif/ColourTable.h"

namespace quelvar {

// An animated GIF (GIF89a) made from pictures of one size: frames in, the
// file's bytes out. The same frames give the same bytes on every platform.
//
// The file holds, in this order:
//  - one global colour table: exactly the colours of the frames, numbered in
//    the order they are first met (row after row, frame after frame),
//    padded to a power of two entries (at least 2) with black ones;
//  - a loop extension (NETSCAPE2.0) that asks to loop for ever;
//  - per frame, a graphic control extension (the delay; disposal "do not
//    dispose"; a transparent index when the image has transparent pixels)
//    and one image without a colour table of its own, not interlaced: the
//    first frame whole; each later one only the smallest rectangle that
//    holds every pixel differing from the frame before (the top-left pixel
//    when none differs), with the pixels in it that did not change made
//    transparent when that takes fewer bytes;
//  - the trailer.
// Decoded, it gives exactly the frames' pixels, one image per frame.
//
// Memory: a copy of the last frame (4 bytes a pixel), the file so far, and
// scratch for one frame's rectangle.
class GifEncoder {
 public:
  // Frames of width x height pixels (1..65535 each), each shown for `delay`
  // hundredths of a second (0..65535).
  GifEncoder(int width, int height, int delay);

  // Adds the next frame: width * height pixels 0xAARRGGBB, row after row
  // from the top, each row left to right; the alpha byte is ignored. The
  // pixels are read during the call only. False when the frame is refused:
  // a size other than the encoder's, a size or delay of the encoder out of
  // range, more than 256 colours in all, an earlier refusal, or a call
  // after Finish; nothing more is added then, and error() says why.
  bool AddFrame(int width, int height, const std::uint32_t* pixels);

  // The whole file. Empty, with error() set, when no frame was added or one
  // was refused. The encoder takes no frames afterwards.
  std::string Finish();

  // Why a frame or the file was refused: one line, no capital, no full stop;
  // empty while nothing was.
  const std::string& error() const { return error_; }
  int frameCount() const { return frameCount_; }

 private:
  struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
  };

  // The smallest rectangle of `pixels` that holds every pixel differing from
  // the last frame; width 0 when none does.
  Rect ChangedRect(const std::uint32_t* pixels) const;
  // Appends the graphic control extension and the image of `rect`.
  bool AppendImage(const std::uint32_t* pixels, Rect rect);
  std::string Header() const;

  int width_, height_, delay_;
  ColourTable colours_;
  int largestIndex_ = 0;  // of any pixel or transparent index written
  std::vector<std::uint32_t> last_;  // the last frame, 0xRRGGBB
  // The file after its header: the header is put in front of it at the end,
  // into room kept for it, so that the file is never copied whole.
  std::string body_;
  // Scratch for one rectangle: its colour indices, opaque and with
  // transparent pixels, and each as image data.
  std::vector<std::uint8_t> opaque_, transparent_;
  std::string opaqueData_, transparentData_;
  int frameCount_ = 0;
  bool finished_ = false;
  std::string error_;
};

}  // namespace quelvar
