#pragma once

// A GIF decoder of the tests' own, written from the format's description and
// strict: it takes only a GIF89a file with a global colour table, images
// without colour tables of their own, not interlaced, disposal 0 or 1, and
// refuses anything short, out of range or left over. Enough to read back
// what the encoder writes, and to catch what a lax decoder would let pass.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quelvar::testing {

struct GifImage {
  int left = 0, top = 0, width = 0, height = 0;
  int delay = -1;              // hundredths of a second; -1 without a control extension
  int disposal = 0;
  int transparentIndex = -1;   // -1: none
  int minCodeSize = 0;
  std::vector<std::uint8_t> indices;  // width * height
};

struct Gif {
  int width = 0, height = 0;
  std::vector<std::uint32_t> colourTable;  // 0xRRGGBB
  int loopCount = -1;                      // -1 without a NETSCAPE2.0 extension
  std::vector<GifImage> images;            // their indices only while small; see DecodeGif
  std::string error;                       // empty when the whole file was read
};

// The LZW codes of one image's data, sub-blocks joined, decoded into colour
// indices. False on any fault: a code not yet defined, no end code, data
// after the end code beyond the last byte's padding bits.
inline bool DecodeLzw(const std::vector<std::uint8_t>& data, int minCodeSize,
                      std::vector<std::uint8_t>& out) {
  const int clear = 1 << minCodeSize, end = clear + 1;
  std::vector<int> prefix(4096, -1);
  std::vector<std::uint8_t> suffix(4096), first(4096);
  for (int c = 0; c < clear; ++c) suffix[c] = first[c] = static_cast<std::uint8_t>(c);
  int codeBits = minCodeSize + 1, next = end + 1, previous = -1;
  std::size_t bitPosition = 0;
  std::vector<std::uint8_t> string;
  const auto emit = [&](int code) {
    string.clear();
    for (int c = code; c >= 0; c = prefix[c]) string.push_back(suffix[c]);
    out.insert(out.end(), string.rbegin(), string.rend());
  };
  while (true) {
    if (bitPosition + codeBits > data.size() * 8) return false;  // no end code
    int code = 0;
    for (int b = 0; b < codeBits; ++b, ++bitPosition)
      code |= (data[bitPosition / 8] >> (bitPosition % 8) & 1) << b;
    if (code == clear) {
      codeBits = minCodeSize + 1;
      next = end + 1;
      previous = -1;
      continue;
    }
    if (code == end) break;
    if (previous < 0) {
      if (code >= clear) return false;
      emit(code);
    } else {
      if (code > next || (code == next && next == 4096)) return false;
      const std::uint8_t head = code < next ? first[code] : first[previous];
      if (next < 4096) {
        prefix[next] = previous;
        suffix[next] = head;
        first[next] = first[previous];
        ++next;
        if (next == 1 << codeBits && codeBits < 12) ++codeBits;
      }
      emit(code);
    }
    previous = code;
  }
  return (data.size() * 8 - bitPosition) < 8;
}

// Reads `file`; calls `frame` with the picture (width * height pixels
// 0xFFRRGGBB) after each image is drawn over the one before. Images keep
// their indices when they have at most `keptPixels` pixels.
inline Gif DecodeGif(const std::string& file,
                     const std::function<void(const std::vector<std::uint32_t>&)>& frame = {},
                     std::size_t keptPixels = 1 << 16) {
  Gif gif;
  std::size_t at = 0;
  const auto fail = [&](const std::string& why) {
    gif.error = why + " at byte " + std::to_string(at);
    return gif;
  };
  const auto byte = [&]() -> int {
    return at < file.size() ? static_cast<std::uint8_t>(file[at++]) : (at = file.size() + 1, 0);
  };
  const auto word = [&] {
    const int low = byte();
    return low | byte() << 8;
  };
  const auto overrun = [&] { return at > file.size(); };
  // Sub-blocks up to the block terminator, joined.
  const auto subBlocks = [&] {
    std::vector<std::uint8_t> data;
    for (int size = byte(); size != 0 && !overrun(); size = byte())
      for (int i = 0; i < size; ++i) data.push_back(static_cast<std::uint8_t>(byte()));
    return data;
  };

  if (file.compare(0, 6, "GIF89a") != 0) return fail("no GIF89a signature");
  at = 6;
  gif.width = word();
  gif.height = word();
  const int packed = byte();
  byte();  // background colour index
  byte();  // aspect ratio
  if (!(packed & 0x80)) return fail("no global colour table");
  for (int i = 0; i < 1 << ((packed & 7) + 1); ++i) {
    const int r = byte(), g = byte(), b = byte();
    gif.colourTable.push_back(static_cast<std::uint32_t>(r << 16 | g << 8 | b));
  }
  std::vector<std::uint32_t> picture(static_cast<std::size_t>(gif.width) * gif.height);
  GifImage control;
  while (!overrun()) {
    const int introducer = byte();
    if (overrun()) break;
    if (introducer == 0x3B) {
      if (at != file.size()) return fail("bytes after the trailer");
      return gif;
    }
    if (introducer == 0x21) {
      const int label = byte();
      if (label == 0xF9) {
        const std::vector<std::uint8_t> gce = subBlocks();
        if (gce.size() != 4) return fail("graphic control extension not 4 bytes");
        control.disposal = gce[0] >> 2 & 7;
        control.delay = gce[1] | gce[2] << 8;
        control.transparentIndex = (gce[0] & 1) ? gce[3] : -1;
      } else if (label == 0xFF) {
        const std::vector<std::uint8_t> app = subBlocks();
        if (std::string(app.begin(), app.end()).rfind("NETSCAPE2.0", 0) == 0 && app.size() == 14 &&
            app[11] == 1)
          gif.loopCount = app[12] | app[13] << 8;
      } else {
        subBlocks();
      }
      continue;
    }
    if (introducer != 0x2C) return fail("unknown block " + std::to_string(introducer));
    GifImage image = control;
    control = GifImage{};
    image.left = word();
    image.top = word();
    image.width = word();
    image.height = word();
    if (byte() != 0) return fail("local colour table or interlacing");
    if (image.disposal > 1) return fail("disposal other than 0 or 1");
    if (image.width == 0 || image.height == 0 || image.left + image.width > gif.width ||
        image.top + image.height > gif.height)
      return fail("image outside the logical screen");
    image.minCodeSize = byte();
    if (image.minCodeSize < 2 || image.minCodeSize > 8) return fail("LZW minimum code size");
    if (!DecodeLzw(subBlocks(), image.minCodeSize, image.indices)) return fail("LZW data");
    if (image.indices.size() != static_cast<std::size_t>(image.width) * image.height)
      return fail("pixel count");
    std::size_t k = 0;
    for (int y = image.top; y < image.top + image.height; ++y)
      for (int x = image.left; x < image.left + image.width; ++x, ++k) {
        const int index = image.indices[k];
        if (index == image.transparentIndex) continue;
        if (index >= static_cast<int>(gif.colourTable.size())) return fail("index beyond the table");
        picture[static_cast<std::size_t>(y) * gif.width + x] = 0xFF000000u | gif.colourTable[index];
      }
    if (frame) frame(picture);
    if (image.indices.size() > keptPixels) image.indices = {};
    gif.images.push_back(std::move(image));
  }
  return fail("no trailer");
}

}  // namespace quelvar::testing
