#include "gif/GifEncoder.h"

#include <algorithm>
#include <bitset>
#include <cstring>

#include "gif/LzwEncoder.h"

namespace quelvar {

namespace {

constexpr int kMaxSide = 65535;
constexpr int kMaxDelay = 65535;
// The header with the largest colour table: signature 6, logical screen
// descriptor 7, colour table 3 * 256, loop extension 19.
constexpr std::size_t kHeaderRoom = 6 + 7 + 3 * ColourTable::kMaxColours + 19;

constexpr std::uint32_t Rgb(std::uint32_t pixel) { return pixel & 0xFFFFFFu; }

void AppendWord(std::string& out, int value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8 & 0xFF));
}

void AppendByte(std::string& out, int value) { out.push_back(static_cast<char>(value)); }

}  // namespace

GifEncoder::GifEncoder(int width, int height, int delay)
    : width_(width), height_(height), delay_(delay) {
  if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) {
    error_ = "frames must be 1 to 65535 pixels wide and high";
  } else if (delay < 0 || delay > kMaxDelay) {
    error_ = "a delay must be 0 to 65535 hundredths of a second";
  } else {
    body_.assign(kHeaderRoom, '\0');
  }
}

GifEncoder::Rect GifEncoder::ChangedRect(const std::uint32_t* pixels) const {
  const auto differs = [&](std::size_t i) { return Rgb(pixels[i]) != last_[i]; };
  // Whole rows first, in a loop without early exit that the compiler can
  // vectorize: most rows of a frame are like the last.
  const auto rowDiffers = [&](int y) {
    const std::size_t row = static_cast<std::size_t>(y) * width_;
    std::uint32_t difference = 0;
    for (int x = 0; x < width_; ++x) difference |= Rgb(pixels[row + x]) ^ last_[row + x];
    return difference != 0;
  };
  int top = 0;
  while (top < height_ && !rowDiffers(top)) ++top;
  if (top == height_) return {};
  int bottom = height_ - 1;
  while (!rowDiffers(bottom)) --bottom;

  int left = width_, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width_;
    for (int x = 0; x < left; ++x)
      if (differs(row + x)) {
        left = x;
        break;
      }
    for (int x = width_ - 1; x > right; --x)
      if (differs(row + x)) {
        right = x;
        break;
      }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

bool GifEncoder::AddFrame(int width, int height, const std::uint32_t* pixels) {
  if (error_.empty() && finished_) error_ = "a frame came after the end of the animation";
  if (error_.empty() && (width != width_ || height != height_))
    error_ = "a frame of " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels in an animation of " + std::to_string(width_) + " x " +
             std::to_string(height_);
  if (!error_.empty()) return false;

  Rect rect{0, 0, width_, height_};
  if (frameCount_ > 0) {
    rect = ChangedRect(pixels);
    // A frame like the one before still takes its time: one pixel, as it was.
    if (rect.width == 0) rect = {0, 0, 1, 1};
  } else {
    last_.resize(static_cast<std::size_t>(width_) * height_);
  }
  if (!AppendImage(pixels, rect)) return false;

  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width_;
    for (int x = rect.left; x < rect.left + rect.width; ++x) last_[row + x] = Rgb(pixels[row + x]);
  }
  ++frameCount_;
  return true;
}

bool GifEncoder::AppendImage(const std::uint32_t* pixels, Rect rect) {
  const std::size_t area = static_cast<std::size_t>(rect.width) * rect.height;
  opaque_.resize(area);
  transparent_.resize(area);
  // The indices that changed pixels use: the transparent index must be
  // another one.
  std::bitset<ColourTable::kMaxColours> changedIndices;
  int largestChanged = 0, largestOpaque = 0;
  bool anyUnchanged = false;
  std::uint32_t runColour = 0xFFFFFFFF;  // not an Rgb: the first pixel looks its colour up
  int runIndex = 0;
  std::size_t k = 0;
  for (int y = rect.top; y < rect.top + rect.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width_;
    for (int x = rect.left; x < rect.left + rect.width; ++x, ++k) {
      const std::uint32_t colour = Rgb(pixels[row + x]);
      if (colour != runColour) {
        runIndex = colours_.IndexOf(colour);
        if (runIndex < 0) {
          error_ = "more than 256 colours";
          return false;
        }
        runColour = colour;
      }
      opaque_[k] = static_cast<std::uint8_t>(runIndex);
      largestOpaque = std::max(largestOpaque, runIndex);
      if (frameCount_ == 0 || colour != last_[row + x]) {
        changedIndices.set(runIndex);
        largestChanged = std::max(largestChanged, runIndex);
      } else {
        anyUnchanged = true;
      }
    }
  }

  opaqueData_.clear();
  AppendLzwImageData(opaque_.data(), area, MinCodeSizeFor(largestOpaque), opaqueData_);
  // The unchanged pixels as one transparent index, when that is shorter: it
  // is where the rectangle holds something that stood still (a ball, a
  // text), which would otherwise be written again.
  int transparentIndex = -1;
  if (anyUnchanged && !changedIndices.all()) {
    transparentIndex = 0;
    while (changedIndices.test(transparentIndex)) ++transparentIndex;
    k = 0;
    for (int y = rect.top; y < rect.top + rect.height; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * width_;
      for (int x = rect.left; x < rect.left + rect.width; ++x, ++k)
        transparent_[k] = Rgb(pixels[row + x]) != last_[row + x]
                              ? opaque_[k]
                              : static_cast<std::uint8_t>(transparentIndex);
    }
    transparentData_.clear();
    AppendLzwImageData(transparent_.data(), area,
                       MinCodeSizeFor(std::max(largestChanged, transparentIndex)),
                       transparentData_);
    if (transparentData_.size() >= opaqueData_.size()) transparentIndex = -1;
  }
  const bool transparent = transparentIndex >= 0;
  largestIndex_ = std::max({largestIndex_, transparent ? largestChanged : largestOpaque,
                            transparentIndex});

  // Graphic control extension: disposal 1 (do not dispose), the
  // transparent-colour flag, the delay, the transparent index.
  AppendByte(body_, 0x21);
  AppendByte(body_, 0xF9);
  AppendByte(body_, 4);
  AppendByte(body_, 1 << 2 | (transparent ? 1 : 0));
  AppendWord(body_, delay_);
  AppendByte(body_, transparent ? transparentIndex : 0);
  AppendByte(body_, 0);
  // Image descriptor: no local colour table, not interlaced.
  AppendByte(body_, 0x2C);
  AppendWord(body_, rect.left);
  AppendWord(body_, rect.top);
  AppendWord(body_, rect.width);
  AppendWord(body_, rect.height);
  AppendByte(body_, 0);
  body_ += transparent ? transparentData_ : opaqueData_;
  return true;
}

std::string GifEncoder::Header() const {
  int tableBits = 1;
  while ((1 << tableBits) < std::max(colours_.size(), largestIndex_ + 1)) ++tableBits;

  std::string header = "GIF89a";
  // Logical screen descriptor: a global colour table of 2^tableBits
  // entries, 8 bits a primary, not sorted; background index 0; no aspect
  // ratio.
  AppendWord(header, width_);
  AppendWord(header, height_);
  AppendByte(header, 0x80 | 7 << 4 | (tableBits - 1));
  AppendByte(header, 0);
  AppendByte(header, 0);
  for (int i = 0; i < 1 << tableBits; ++i) {
    const std::uint32_t colour = i < colours_.size() ? colours_.colours()[i] : 0;
    AppendByte(header, colour >> 16 & 0xFF);
    AppendByte(header, colour >> 8 & 0xFF);
    AppendByte(header, colour & 0xFF);
  }
  // Application extension NETSCAPE2.0: loop count 0, for ever.
  header += "\x21\xFF\x0B" "NETSCAPE2.0" "\x03\x01";
  AppendWord(header, 0);
  AppendByte(header, 0);
  return header;
}

std::string GifEncoder::Finish() {
  if (error_.empty() && finished_) error_ = "the animation was already made";
  if (error_.empty() && frameCount_ == 0) error_ = "no frames";
  finished_ = true;
  if (!error_.empty()) return {};

  const std::string header = Header();
  const std::size_t unused = kHeaderRoom - header.size();
  std::memcpy(&body_[unused], header.data(), header.size());
  body_.erase(0, unused);
  body_.push_back(0x3B);  // trailer
  return std::move(body_);
}

}  // namespace quelvar
