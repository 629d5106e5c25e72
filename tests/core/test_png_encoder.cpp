// quelvar-trace's PNG encoder: what it writes reads back through libpng as
// the same 8-bit RGB pixels, and libpng's refusals come back as errors.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/core/RowName.h"
#include "tools/trace/PngEncoder.h"

namespace quelvar {
namespace {

TEST(PngEncoder, ReadsBackAsTheSameRgbPixels) {
  // Three columns, two rows; every channel of every pixel differs, and the
  // alpha byte varies too, which the file must not carry.
  const std::vector<std::uint32_t> pixels = {0xFF102030, 0x00405060, 0x80708090,
                                             0xFFA0B0C0, 0xFFD0E0F0, 0xFF010203};
  std::string png, error;
  ASSERT_TRUE(EncodePng(3, 2, pixels.data(), png, error)) << error;

  // IHDR: width, height, bit depth 8, colour type 2 (RGB).
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  image.format = PNG_FORMAT_RGB;
  ASSERT_EQ(image.width, 3u);
  ASSERT_EQ(image.height, 2u);
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  const std::vector<std::uint8_t> expected = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90,
                                              0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0, 0x01, 0x02, 0x03};
  EXPECT_EQ(rgb, expected);
}

struct RefusedSize {
  const char* name;
  int width, height;
};

class PngEncoderRefusal : public ::testing::TestWithParam<RefusedSize> {};

// libpng refuses the header; its error handler returns through setjmp, and
// the encoder reports the reason instead of writing a file.
TEST_P(PngEncoderRefusal, GivesLibpngsReason) {
  const std::uint32_t pixel = 0xFFFFFFFF;
  std::string png = "old", error;
  EXPECT_FALSE(EncodePng(GetParam().width, GetParam().height, &pixel, png, error));
  EXPECT_NE(error.find("IHDR"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngEncoderRefusal,
                         ::testing::Values(RefusedSize{"ZeroWidth", 0, 1},
                                           RefusedSize{"ZeroHeight", 1, 0},
                                           RefusedSize{"BeyondLibpngsWidthLimit", 2000000, 1}),
                         RowName());

}  // namespace
}  // namespace quelvar
