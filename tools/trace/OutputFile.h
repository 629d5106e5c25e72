#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/trace/PictureDirectory.h"

namespace quelvar {

// A file that quelvar-trace writes once, whole, when the run has made it
// (the animated GIF). Its directory is opened and checked before the run,
// so that a bad path is told before anything is written. The path is bytes
// in the file system's own encoding, used as given.
class OutputFile {
 public:
  // Checks `path`: its directory exists and a file can be made in it, and
  // `path` does not name a directory. On failure gives nullopt and sets
  // `error` to one line with the reason.
  static std::optional<OutputFile> Open(const std::string& path, std::string& error);

  // Writes `bytes` as the file, whole or not at all, replacing a file of
  // that name (see PictureDirectory::WriteFile). Gives the system's reason
  // on failure, an empty string on success.
  std::string Write(std::string_view bytes) const { return directory_.WriteFile(name_, bytes); }

  // The path as the user typed it, as messages show it.
  const std::string& shownPath() const { return shownPath_; }

 private:
  OutputFile(PictureDirectory directory, std::string name, std::string shownPath)
      : directory_(std::move(directory)), name_(std::move(name)), shownPath_(std::move(shownPath)) {}

  PictureDirectory directory_;
  std::string name_;  // within the directory, no '/'
  std::string shownPath_;
};

}  // namespace quelvar
