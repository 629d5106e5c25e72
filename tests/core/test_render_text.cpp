// Text: UTF-8 decoding, cell widths and the frame font's characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/FrameFont.h"
#include "render/PixelCanvas.h"
#include "render/Text.h"
#include "render/Utf8.h"
#include "tests/core/RowName.h"

using namespace quelvar;

namespace {

struct Utf8Case {
  const char* name;
  // A std::string rather than a pointer, so that a row can hold a NUL byte, which would end a C
  // string.
  std::string bytes;
  std::vector<char32_t> characters;
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesEachCharacterOrOneInvalidMarkAByte) {
  const Utf8Case& test = GetParam();
  std::vector<char32_t> decoded;
  // NextCodePoint moves position past the bytes it has used, so the loop has no step of its own.
  // It must advance by at least one byte even on invalid input, or this loop would not end.
  for (std::size_t position = 0; position < test.bytes.size();)
    decoded.push_back(NextCodePoint(test.bytes, position));
  // A broken sequence costs one byte at a time: E0 80 AF gives three marks, and D9 followed by 'A'
  // gives one mark and keeps the 'A'.
  EXPECT_EQ(decoded, test.characters);
}

constexpr char32_t kBad = kInvalidUtf8;
// Valid and invalid rows sit on both sides of a limit: F4 8F BF BF is U+10FFFF, and F4 90 80 80
// would be one more. Literals such as "\xD9\xAB" "0" are split because a hex escape would
// otherwise swallow the digit that follows.
INSTANTIATE_TEST_SUITE_P(
    Text, Utf8Decoding,
    ::testing::Values(
        Utf8Case{"Ascii", " v1 = 4.00", {' ', 'v', '1', ' ', '=', ' ', '4', '.', '0', '0'}},
        Utf8Case{"TwoBytes", "4\xD9\xAB" "0", {'4', 0x066B, '0'}},
        Utf8Case{"ThreeBytes", "\xE2\x82\xAC", {0x20AC}},
        Utf8Case{"FourBytes", "\xF0\x9F\x98\x80", {0x1F600}},
        Utf8Case{"Largest", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        Utf8Case{"Nul", std::string(1, '\0'), {0}},
        Utf8Case{"InvalidLeadByte", "\xFF" "A", {kBad, 'A'}},
        Utf8Case{"StrayContinuation", "\x80\xBF", {kBad, kBad}},
        Utf8Case{"OverlongTwoBytes", "\xC0\x80", {kBad, kBad}},
        Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", {kBad, kBad, kBad}},
        Utf8Case{"Surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
        Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
        Utf8Case{"TruncatedAtTheEnd", "4\xE2\x82", {'4', kBad, kBad}},
        Utf8Case{"InterruptedByAscii", "\xD9" "A", {kBad, 'A'}}),
    RowName());

struct WidthCase {
  const char* name;
  std::string text;
  std::int64_t width;  // pixels, as Qt fills the cell
};

class CellWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(CellWidth, IsTheSumOfAdvancesRoundedHalfUp) {
  // The sum is rounded once, not each advance: two minus signs are 9.31 and give 9, where twice
  // the rounded 5 would give 10. Exact halves go up, as 10.5 to 11.
  EXPECT_EQ(TextWidth(FrameFont(), GetParam().text), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(
    Text, CellWidth,
    ::testing::Values(WidthCase{"Empty", "", 0},
                      WidthCase{"Minus", "-", 5},                 // 4.66
                      WidthCase{"TwoMinus", "--", 9},             // 9.31
                      WidthCase{"OneMinus", "1-", 12},            // 12.44
                      WidthCase{"FourSpaces", "    ", 16},        // 15.5
                      WidthCase{"Velocity", " v1 = 4.00", 62},    // 61.80
                      WidthCase{"ArabicSeparators", "\xD9\xAB\xD9\xAB", 9},  // 9.06
                      WidthCase{"Missing", "A", 11},              // 10.5
                      WidthCase{"TwoInvalidBytes", "\xFF\xFE", 21}),  // 21
    RowName());

TEST(Text, FrameFontHasEveryCharacterOfAVelocityText) {
  const BitmapFont& font = FrameFont();
  EXPECT_EQ(font.pixelHeight, 14);
  EXPECT_EQ(font.ascent + font.descent, 16);
  // FindGlyph answers with a reference to font.missing for a character it lacks, so the addresses
  // tell the two cases apart, whatever the glyphs look like.
  for (char32_t c : std::u32string(U"0123456789 v=-.,\u066B"))
    EXPECT_NE(&FindGlyph(font, c), &font.missing) << "U+" << std::hex << unsigned(c);
  for (char32_t c : {char32_t{'A'}, char32_t{0x2022}, kInvalidUtf8, char32_t{0}})
    EXPECT_EQ(&FindGlyph(font, c), &font.missing) << "U+" << std::hex << unsigned(c);
  // Starts at 1 to compare each glyph with the one before. The strict order also rules out
  // duplicates.
  for (std::size_t i = 1; i < font.glyphCount; ++i)
    EXPECT_LT(font.glyphs[i - 1].codePoint, font.glyphs[i].codePoint);  // as FindGlyph needs
}

TEST(Text, GlyphBitmapsMatchTheirSize) {
  const BitmapFont& font = FrameFont();
  // The missing glyph is stored apart from the array, so it is added to a copy to go through the
  // same checks.
  std::vector<Glyph> glyphs(font.glyphs, font.glyphs + font.glyphCount);
  glyphs.push_back(font.missing);
  for (const Glyph& g : glyphs) {
    // The bitmap is a C string with one character for each pixel and nothing between the rows. A
    // string of another length would put the rows out of step with the width.
    EXPECT_EQ(std::string(g.bitmap).size(), static_cast<std::size_t>(g.width * g.height))
        << "U+" << std::hex << unsigned(g.codePoint);
    EXPECT_GT(g.advance, 0);
  }
}

// There is one font, 14 pixels: other heights draw the same text.
TEST(Text, EveryFontHeightDrawsTheFrameFont) {
  // Returns a copy of the pixels, as the canvas ends with the call. The 62 x 16 cell at (2, 2)
  // ends at column 64 and row 18, inside the picture.
  const auto draw = [](int fontHeight) {
    PixelCanvas canvas;
    canvas.CreatePicture(80, 20);
    canvas.SetFontHeight(fontHeight);
    canvas.TextOut(2, 2, " v1 = 4.00");
    return std::vector<std::uint32_t>(canvas.pixels(), canvas.pixels() + 80 * 20);
  };
  const std::vector<std::uint32_t> fourteen = draw(14);
  // Without this check a canvas that drew no text at all would pass the comparison below.
  EXPECT_NE(fourteen, std::vector<std::uint32_t>(80 * 20, PixelOf(kWhite)));
  for (int height : {11, 30, 0, -14}) EXPECT_EQ(draw(height), fourteen) << height;
}

}  // namespace
