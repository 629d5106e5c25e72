#pragma once

#include <cstdint>
#include <string>

namespace quelvar {

// Encodes a picture as a PNG file's bytes, 8-bit RGB, with libpng.
// `pixels` holds width * height values 0xFFRRGGBB, row after row from the
// top, each row left to right; the alpha byte is ignored. width and height
// are at least 1. Gives true and the file in `png`, or false and libpng's
// reason in `error`.
bool EncodePng(int width, int height, const std::uint32_t* pixels, std::string& png,
               std::string& error);

}  // namespace quelvar
