// The GIF encoder: the file is laid out as its header promises, reads back
// through the tests' own strict decoder as exactly the frames given, one
// image per frame, and is the same file on every platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "gif/GifEncoder.h"
#include "gif/RunAnimation.h"
#include "render/PixelCanvas.h"
#include "sim/Frame.h"
#include "tests/core/GifDecoder.h"

using namespace quelvar;
using quelvar::testing::DecodeGif;
using quelvar::testing::Gif;

namespace {

using Picture = std::vector<std::uint32_t>;

constexpr std::uint32_t kS = PixelOf(kSilver), kW = PixelOf(kWhite), kR = PixelOf(kRed),
                        kB = PixelOf(kBlue);

// A picture from rows of letters: 's' silver, '.' white, '#' red, 'o' blue.
Picture FromRows(const std::vector<std::string>& rows) {
  Picture picture;
  for (const std::string& row : rows)
    for (char c : row) picture.push_back(c == 's' ? kS : c == '.' ? kW : c == '#' ? kR : kB);
  return picture;
}

// Pseudo-random numbers, the same on every platform.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}
  std::uint32_t Next() { return (state_ = state_ * 1664525u + 1013904223u) >> 8; }

 private:
  std::uint32_t state_;
};

std::uint64_t Fnv1a(const void* data, std::size_t size) {
  std::uint64_t hash = 14695981039346656037u;
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= static_cast<const std::uint8_t*>(data)[i];
    hash *= 1099511628211u;
  }
  return hash;
}

struct RoundTrip {
  std::string file;
  Gif gif;
  std::vector<Picture> shown;  // the picture after each image
};

RoundTrip EncodeAndDecode(int width, int height, const std::vector<Picture>& frames,
                          int delay = 3) {
  GifEncoder encoder(width, height, delay);
  for (const Picture& frame : frames)
    EXPECT_TRUE(encoder.AddFrame(width, height, frame.data())) << encoder.error();
  RoundTrip result;
  result.file = encoder.Finish();
  EXPECT_EQ(encoder.error(), "");
  result.gif = DecodeGif(result.file, [&](const Picture& shown) { result.shown.push_back(shown); });
  EXPECT_EQ(result.gif.error, "");
  return result;
}

struct Rect {
  int left, top, width, height;
};

void ExpectRect(const quelvar::testing::GifImage& image, Rect rect) {
  EXPECT_EQ(image.left, rect.left);
  EXPECT_EQ(image.top, rect.top);
  EXPECT_EQ(image.width, rect.width);
  EXPECT_EQ(image.height, rect.height);
}

TEST(GifEncoder, LaysOutTheFileAsGif89aAnimation) {
  // The red pixel moves one down and right; then nothing moves.
  const Picture first = FromRows({"ss..ss",
                                  "s.#..s",
                                  "s....s",
                                  "ssoo.s"});
  const Picture moved = FromRows({"ss..ss",
                                  "s....s",
                                  "s..#.s",
                                  "ssoo.s"});
  const RoundTrip r = EncodeAndDecode(6, 4, {first, moved, moved}, 3);

  // Header and logical screen descriptor: 6 x 4, a global table of 4
  // entries, 8 bits a primary.
  ASSERT_GT(r.file.size(), 13u);
  EXPECT_EQ(r.file.substr(0, 6), "GIF89a");
  EXPECT_EQ(r.file.substr(6, 7), std::string("\x06\x00\x04\x00\xF1\x00\x00", 7));
  EXPECT_EQ(r.file.back(), '\x3B');
  // Exactly the colours, in the order they are first met.
  EXPECT_EQ(r.gif.colourTable, (std::vector<std::uint32_t>{0xC0C0C0, 0xFFFFFF, 0xFF0000, 0x0000FF}));
  EXPECT_EQ(r.gif.loopCount, 0);

  ASSERT_EQ(r.gif.images.size(), 3u);
  for (const auto& image : r.gif.images) {
    EXPECT_EQ(image.delay, 3);
    EXPECT_EQ(image.disposal, 1);
    EXPECT_EQ(image.minCodeSize, 2);
  }
  ExpectRect(r.gif.images[0], {0, 0, 6, 4});
  ExpectRect(r.gif.images[1], {2, 1, 2, 2});
  ExpectRect(r.gif.images[2], {0, 0, 1, 1});  // the frame like the one before
  EXPECT_EQ(r.shown, (std::vector<Picture>{first, moved, moved}));
}

TEST(GifEncoder, PadsTheColourTableToAPowerOfTwo) {
  // Five colours: a table of 8, the last three black and unused.
  const Picture picture = {kS, kW, kR, kB, 0xFF123456};
  const RoundTrip r = EncodeAndDecode(5, 1, {picture});
  EXPECT_EQ(r.gif.colourTable, (std::vector<std::uint32_t>{0xC0C0C0, 0xFFFFFF, 0xFF0000, 0x0000FF,
                                                           0x123456, 0, 0, 0}));
  ASSERT_EQ(r.gif.images.size(), 1u);
  EXPECT_EQ(r.gif.images[0].minCodeSize, 3);
  EXPECT_EQ(r.shown, std::vector<Picture>{picture});
}

TEST(GifEncoder, IgnoresTheAlphaByte) {
  Picture opaque = FromRows({"s.#o"}), seeThrough = opaque;
  for (std::uint32_t& pixel : seeThrough) pixel &= 0x00FFFFFF;
  const RoundTrip r = EncodeAndDecode(4, 1, {seeThrough, opaque});
  EXPECT_EQ(r.gif.colourTable.size(), 4u);
  ASSERT_EQ(r.gif.images.size(), 2u);
  ExpectRect(r.gif.images[1], {0, 0, 1, 1});
  EXPECT_EQ(r.shown, (std::vector<Picture>{opaque, opaque}));
}

// Unchanged pixels inside the rectangle become transparent only where that
// makes the image smaller; either way the frame reads back whole.
TEST(GifEncoder, MakesUnchangedPixelsTransparentWhereThatIsSmaller) {
  constexpr int kSide = 64;
  Picture noise(kSide * kSide);
  Lcg random(7);
  for (std::uint32_t& pixel : noise) pixel = std::vector<std::uint32_t>{kS, kW, kR}[random.Next() % 3];

  // Two pixels in opposite corners: the rectangle is the whole picture, and
  // all but two of its pixels are the noise again.
  Picture corners = noise;
  corners[1 * kSide + 1] = kB;
  corners[(kSide - 2) * kSide + kSide - 2] = kB;
  // Every pixel changes: nothing could be transparent.
  Picture everything(noise.size(), kB);
  everything[0] = noise[0] == kS ? kW : kS;

  const RoundTrip r = EncodeAndDecode(kSide, kSide, {noise, corners, everything});
  ASSERT_EQ(r.gif.images.size(), 3u);
  ExpectRect(r.gif.images[1], {1, 1, kSide - 2, kSide - 2});
  EXPECT_GE(r.gif.images[1].transparentIndex, 0);
  ExpectRect(r.gif.images[2], {0, 0, kSide, kSide});
  EXPECT_EQ(r.gif.images[2].transparentIndex, -1);
  EXPECT_EQ(r.shown, (std::vector<Picture>{noise, corners, everything}));
  // Two changed pixels cost a few dozen bytes, not the noise again.
  const std::string onlyNoise = [&] {
    GifEncoder encoder(kSide, kSide, 3);
    encoder.AddFrame(kSide, kSide, noise.data());
    return encoder.Finish();
  }();
  EXPECT_LT(EncodeAndDecode(kSide, kSide, {noise, corners}).file.size(), onlyNoise.size() + 100);
}

struct LzwCase {
  const char* name;
  int width, height;
  int colours;  // the pixels take colours 0..colours-1 at random
  int minCodeSize;
};

class GifLzw : public ::testing::TestWithParam<LzwCase> {};

// One frame of every size of code: the code width grows from the minimum
// to 12 bits, and noise fills the code table again and again, each time
// starting over with a clear code.
TEST_P(GifLzw, ReadsBackAsTheSamePixels) {
  const LzwCase& c = GetParam();
  Picture picture(static_cast<std::size_t>(c.width) * c.height);
  Lcg random(42);
  for (std::uint32_t& pixel : picture)
    pixel = 0xFF000000u | (c.colours == 1 ? 0x808080u : (random.Next() % c.colours) * 0x010101u);
  const RoundTrip r = EncodeAndDecode(c.width, c.height, {picture});
  ASSERT_EQ(r.gif.images.size(), 1u);
  EXPECT_EQ(r.gif.images[0].minCodeSize, c.minCodeSize);
  ASSERT_EQ(r.shown.size(), 1u);
  EXPECT_TRUE(r.shown[0] == picture);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, GifLzw,
    ::testing::Values(LzwCase{"OnePixel", 1, 1, 1, 2},
                      LzwCase{"LongRunOfOneColour", 1000, 60, 1, 2},
                      LzwCase{"FourColoursOfNoise", 300, 300, 4, 2},
                      LzwCase{"FiveColoursOfNoise", 200, 100, 5, 3},
                      LzwCase{"EveryColourOfNoise", 256, 256, 256, 8}),
    [](const ::testing::TestParamInfo<LzwCase>& info) { return std::string(info.param.name); });

// The code width may grow just before the end code (the decoder adds an
// entry after the last code too): short pictures of every length meet that
// at every bit position, some with the end code as the stream's last bits.
TEST(GifLzwEnd, ShortPicturesOfEveryLengthReadBack) {
  Lcg random(3);
  for (int length = 1; length <= 300; ++length) {
    Picture picture(length);
    for (std::uint32_t& pixel : picture) pixel = std::vector<std::uint32_t>{kS, kW, kR, kB}[random.Next() % 4];
    GifEncoder encoder(length, 1, 3);
    ASSERT_TRUE(encoder.AddFrame(length, 1, picture.data()));
    std::vector<Picture> shown;
    const Gif gif = DecodeGif(encoder.Finish(), [&](const Picture& p) { shown.push_back(p); });
    ASSERT_EQ(gif.error, "") << "length " << length;
    ASSERT_EQ(shown, std::vector<Picture>{picture}) << "length " << length;
  }
}

TEST(GifEncoder, RefusesWhatItCannotWrite) {
  // 257 colours in one frame.
  Picture many(257);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
  GifEncoder tooMany(257, 1, 3);
  EXPECT_FALSE(tooMany.AddFrame(257, 1, many.data()));
  EXPECT_EQ(tooMany.error(), "more than 256 colours");
  EXPECT_EQ(tooMany.Finish(), "");

  // 256 colours, then one more in the next frame; nothing after that.
  GifEncoder oneMore(256, 1, 3);
  EXPECT_TRUE(oneMore.AddFrame(256, 1, many.data()));
  EXPECT_FALSE(oneMore.AddFrame(256, 1, many.data() + 1));
  EXPECT_EQ(oneMore.error(), "more than 256 colours");
  EXPECT_FALSE(oneMore.AddFrame(256, 1, many.data()));
  EXPECT_EQ(oneMore.frameCount(), 1);
  EXPECT_EQ(oneMore.Finish(), "");

  const std::uint32_t pixel = kW;
  for (auto [width, height, delay] : {std::tuple{0, 1, 3}, {1, 0, 3}, {65536, 1, 3}, {1, -1, 3},
                                      {1, 1, -1}, {1, 1, 65536}}) {
    GifEncoder bad(width, height, delay);
    EXPECT_FALSE(bad.AddFrame(width, height, &pixel)) << width << " x " << height << ", delay " << delay;
    EXPECT_NE(bad.error(), "");
    EXPECT_EQ(bad.Finish(), "");
  }

  GifEncoder wrongSize(2, 1, 3);
  EXPECT_FALSE(wrongSize.AddFrame(1, 2, many.data()));
  EXPECT_EQ(wrongSize.error(), "a frame of 1 x 2 pixels in an animation of 2 x 1");

  GifEncoder empty(1, 1, 3);
  EXPECT_EQ(empty.Finish(), "");
  EXPECT_EQ(empty.error(), "no frames");

  GifEncoder finished(1, 1, 3);
  ASSERT_TRUE(finished.AddFrame(1, 1, &pixel));
  EXPECT_NE(finished.Finish(), "");
  EXPECT_FALSE(finished.AddFrame(1, 1, &pixel));
  EXPECT_NE(finished.error(), "");
}

// The run the benchmark measures (velocities 6 and -6, masses 1 and 5,
// e = 0.5, 333 ticks), composed as quelvar-trace composes it: the frame on
// screen as Start is pressed, then one per tick. It holds frames where the
// balls fly, the impact (both balls, arrows and texts change at once) and
// the balls at a wall.
TEST(RunAnimation, ReadsBackFrameByFrameAndIsTheSameFileOnEveryPlatform) {
  constexpr int kSteps = 333;
  SimState s;
  PixelCanvas canvas;
  InitState(s, 4, -3, 1, 1);
  ComposeFrame(s, canvas, ".");
  SetVelocity1(s, 6);
  ComposeFrame(s, canvas, ".");
  SetVelocity2(s, -6);
  ComposeFrame(s, canvas, ".");
  SetMass2(s, 5);
  ComposeFrame(s, canvas, ".");
  SetRestitution(s, 2);
  StartRun(s);

  GifEncoder encoder = RunAnimationEncoder();
  const std::size_t pixelCount = std::size_t{kFrameWidth} * kFrameHeight;
  Picture last;
  std::vector<std::uint64_t> frameDigests;
  std::vector<Rect> changed;  // found here by comparing each frame with the one before
  std::vector<std::uint32_t> coloursMet;
  for (int step = 0; step <= kSteps; ++step) {
    if (step > 0) ComposeFrame(s, canvas, ".");
    ASSERT_EQ(canvas.width(), kFrameWidth);
    Picture frame(canvas.pixels(), canvas.pixels() + pixelCount);
    ASSERT_TRUE(encoder.AddFrame(kFrameWidth, kFrameHeight, frame.data())) << encoder.error();
    frameDigests.push_back(Fnv1a(frame.data(), pixelCount * 4));
    for (std::size_t i = 0; i < pixelCount; ++i) {
      const std::uint32_t colour = frame[i] & 0xFFFFFF;
      if ((i == 0 || frame[i] != frame[i - 1]) &&
          std::find(coloursMet.begin(), coloursMet.end(), colour) == coloursMet.end())
        coloursMet.push_back(colour);
    }
    Rect rect{0, 0, kFrameWidth, kFrameHeight};
    if (!last.empty()) {
      int left = kFrameWidth, top = kFrameHeight, right = -1, bottom = -1;
      for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x)
          if (frame[y * kFrameWidth + x] != last[y * kFrameWidth + x]) {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
          }
      rect = right < 0 ? Rect{0, 0, 1, 1} : Rect{left, top, right - left + 1, bottom - top + 1};
    }
    changed.push_back(rect);
    last = std::move(frame);
  }
  const std::string file = encoder.Finish();

  std::vector<std::uint64_t> shownDigests;
  const Gif gif = DecodeGif(file, [&](const Picture& shown) {
    shownDigests.push_back(Fnv1a(shown.data(), pixelCount * 4));
  });
  ASSERT_EQ(gif.error, "");
  EXPECT_EQ(gif.width, kFrameWidth);
  EXPECT_EQ(gif.height, kFrameHeight);
  EXPECT_EQ(gif.loopCount, 0);
  EXPECT_EQ(shownDigests, frameDigests);
  ASSERT_EQ(gif.images.size(), std::size_t{kSteps + 1});
  for (std::size_t i = 0; i < gif.images.size(); ++i) {
    SCOPED_TRACE("image " + std::to_string(i));
    EXPECT_EQ(gif.images[i].delay, 3);
    ExpectRect(gif.images[i], changed[i]);
  }
  coloursMet.resize(gif.colourTable.size(), 0);
  EXPECT_EQ(gif.colourTable, coloursMet);

  // Every platform writes this very file, byte for byte the one of
  // quelvar-trace --v1 6 --v2 -6 --m2 5 --e 0.5 --steps 333 --gif FILE.
  EXPECT_EQ(file.size(), 148028u);
  EXPECT_EQ(Fnv1a(file.data(), file.size()), 3704644366474370395u);
}

}  // namespace
