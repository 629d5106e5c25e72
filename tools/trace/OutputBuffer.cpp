/*
 * Collects text until the next piece would exceed the capacity, then writes it out; the first
 * failure is kept and stops later calls.
 */
#include "tools/trace/OutputBuffer.h"

#include <unistd.h>

#include <cerrno>

namespace quelvar {

bool OutputBuffer::Append(std::string_view text) {
  if (error_ != 0) return false;
  if (buffer_.size() + text.size() > kCapacity && !Flush()) return false;
  buffer_.append(text);
  return true;
}

bool OutputBuffer::Flush() {
  if (error_ != 0) return false;
  std::string_view pending = buffer_;
  while (!pending.empty()) {
    // write may take only part of the bytes, so the loop goes on with the rest.
    const ssize_t written = write(fd_, pending.data(), pending.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    pending.remove_prefix(static_cast<size_t>(written));
  }
  buffer_.clear();
  return true;
}

}  // namespace quelvar
