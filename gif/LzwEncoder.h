#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quelvar {

// The image data of one GIF image: the LZW minimum code size byte, the
// variable-length LZW codes (clear code first, a clear code again whenever
// the code table is full at 4096 entries, end code last) packed from the
// lowest bit up in data sub-blocks of at most 255 bytes, then the block
// terminator. Appended to `out`.
//
// `indices` holds `count` colour indices, each below 1 << minCodeSize;
// minCodeSize is 2..8.
void AppendLzwImageData(const std::uint8_t* indices, std::size_t count, int minCodeSize,
                        std::string& out);

// The smallest LZW minimum code size that holds colour indices up to
// `largestIndex` (0..255): 2..8.
int MinCodeSizeFor(int largestIndex);

}  // namespace quelvar
