#include "gif/LzwEncoder.h"

#include <algorithm>
#include <vector>

namespace quelvar {

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kCodeLimit = 1 << kMaxCodeBits;  // codes are 0..4095

// The strings of the code table, each found by its prefix's code and the
// colour index that follows: open addressing in twice as many slots as there
// are codes, so that a search stays short.
class CodeTable {
 public:
  CodeTable() : keys_(kSlots, kFree), codes_(kSlots) {}

  void Clear() { std::fill(keys_.begin(), keys_.end(), kFree); }

  // The code of `prefix` followed by `index`, or -1; `slot` is where it is
  // or where it goes.
  int Find(int prefix, int index, std::size_t& slot) const {
    const std::uint32_t key = Key(prefix, index);
    slot = (key * 2654435761u) >> (32 - kSlotBits);
    while (keys_[slot] != kFree) {
      if (keys_[slot] == key) return codes_[slot];
      slot = (slot + 1) & (kSlots - 1);
    }
    return -1;
  }

  // Adds the string that Find did not find, at the `slot` it gave.
  void Insert(std::size_t slot, int prefix, int index, int code) {
    keys_[slot] = Key(prefix, index);
    codes_[slot] = static_cast<std::uint16_t>(code);
  }

 private:
  static constexpr int kSlotBits = kMaxCodeBits + 1;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  static constexpr std::uint32_t kFree = 0xFFFFFFFF;

  static std::uint32_t Key(int prefix, int index) {
    return static_cast<std::uint32_t>(prefix) << 8 | static_cast<std::uint32_t>(index);
  }

  std::vector<std::uint32_t> keys_;
  std::vector<std::uint16_t> codes_;
};

// Codes packed from the lowest bit up into data sub-blocks, each a length
// byte and up to 255 bytes.
class SubBlockWriter {
 public:
  explicit SubBlockWriter(std::string& out) : out_(out) {}

  void Write(int code, int bits) {
    pending_ |= static_cast<std::uint32_t>(code) << pendingBits_;
    pendingBits_ += bits;
    while (pendingBits_ >= 8) {
      Byte(static_cast<std::uint8_t>(pending_));
      pending_ >>= 8;
      pendingBits_ -= 8;
    }
  }

  // The last partial byte, the last sub-block and the block terminator.
  void Finish() {
    if (pendingBits_ > 0) Byte(static_cast<std::uint8_t>(pending_));
    FlushBlock();
    out_.push_back('\0');
  }

 private:
  void Byte(std::uint8_t byte) {
    block_[blockSize_++] = static_cast<char>(byte);
    if (blockSize_ == sizeof block_) FlushBlock();
  }

  void FlushBlock() {
    if (blockSize_ == 0) return;
    out_.push_back(static_cast<char>(blockSize_));
    out_.append(block_, blockSize_);
    blockSize_ = 0;
  }

  std::string& out_;
  std::uint32_t pending_ = 0;  // fewer than 8 bits between writes
  int pendingBits_ = 0;
  char block_[255];
  std::size_t blockSize_ = 0;
};

}  // namespace

int MinCodeSizeFor(int largestIndex) {
  int bits = 2;
  while ((1 << bits) <= largestIndex) ++bits;
  return bits;
}

void AppendLzwImageData(const std::uint8_t* indices, std::size_t count, int minCodeSize,
                        std::string& out) {
  out.push_back(static_cast<char>(minCodeSize));
  SubBlockWriter writer(out);
  const int clearCode = 1 << minCodeSize;
  const int endCode = clearCode + 1;
  CodeTable table;
  int codeBits = minCodeSize + 1;
  int nextCode = endCode + 1;

  writer.Write(clearCode, codeBits);
  if (count > 0) {
    int prefix = indices[0];
    for (std::size_t i = 1; i < count; ++i) {
      const int index = indices[i];
      std::size_t slot = 0;
      const int longer = table.Find(prefix, index, slot);
      if (longer >= 0) {
        prefix = longer;
        continue;
      }
      writer.Write(prefix, codeBits);
      if (nextCode < kCodeLimit) {
        table.Insert(slot, prefix, index, nextCode);
        // The decoder, one code behind, widens its codes at the same point.
        if (nextCode == (1 << codeBits) && codeBits < kMaxCodeBits) ++codeBits;
        ++nextCode;
      } else {
        writer.Write(clearCode, codeBits);
        table.Clear();
        codeBits = minCodeSize + 1;
        nextCode = endCode + 1;
      }
      prefix = index;
    }
    writer.Write(prefix, codeBits);
    // Reading that last code, the decoder adds one more entry and may widen
    // its codes before it reads the end code.
    if (nextCode == (1 << codeBits) && codeBits < kMaxCodeBits) ++codeBits;
  }
  writer.Write(endCode, codeBits);
  writer.Finish();
}

}  // namespace quelvar
