#pragma once

#include <string>
#include <string_view>

namespace quelvar {

// Text for a file descriptor (standard output), buffered and written with
// write(2), so that a failed write is known at once with its reason. Not
// thread-safe; does not own the descriptor.
class OutputBuffer {
 public:
  explicit OutputBuffer(int fd) : fd_(fd) { buffer_.reserve(kCapacity); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Adds `text`, writing out the buffer when it is full. False once a write
  // has failed; nothing more is written after that.
  bool Append(std::string_view text);
  // Writes out what is buffered. False once a write has failed.
  bool Flush();

  // The errno of the failed write, 0 while none failed.
  int error() const { return error_; }

 private:
  // Rows of a long run leave in writes of this size (bytes).
  static constexpr size_t kCapacity = 64 * 1024;

  int fd_;
  int error_ = 0;
  std::string buffer_;
};

}  // namespace quelvar
