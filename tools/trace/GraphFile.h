#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/trace/PictureDirectory.h"

namespace quelvar {

// The file quelvar-trace writes its graph to, checked before the run. The
// path is bytes in the file system's own encoding, used as given.
class GraphFile {
 public:
  // Checks that `path` names a file, not a directory, in a directory that
  // exists and where a file can be made; makes nothing. On failure gives
  // nullopt and sets `error` to one line.
  static std::optional<GraphFile> Open(const std::string& path, std::string& error);

  // Writes `bytes` as the file, whole or not at all, replacing any file of
  // that name (PictureDirectory::WriteFile). Gives the system's reason on
  // failure, else an empty string.
  std::string Write(std::string_view bytes) const { return directory_.WriteFile(name_, bytes); }

  // The path as messages show it.
  std::string ShownPath() const;

 private:
  GraphFile(PictureDirectory directory, std::string name, std::string path)
      : directory_(std::move(directory)), name_(std::move(name)), path_(std::move(path)) {}

  PictureDirectory directory_;
  std::string name_;  // within the directory, no '/'
  std::string path_;  // as given
};

}  // namespace quelvar
