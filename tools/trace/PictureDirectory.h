#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelvar {

// The directory quelvar-trace writes its pictures into, held open for the
// whole run. Paths are bytes in the file system's own encoding, used as
// given; names in messages are shown as the user typed them.
class PictureDirectory {
 public:
  // Opens `path`, first making it and its missing parents (mode 0777 less
  // the umask) when it does not exist and `makeMissing` is set, and checks
  // that a file can be made in it. On failure gives nullopt and sets
  // `error` to one line with the system's reason.
  static std::optional<PictureDirectory> Open(const std::string& path, std::string& error,
                                              bool makeMissing = true);

  PictureDirectory(PictureDirectory&& other) noexcept;
  PictureDirectory& operator=(PictureDirectory&& other) noexcept;
  PictureDirectory(const PictureDirectory&) = delete;
  ~PictureDirectory();

  // Writes `bytes` as the file `name` (no '/') whole or not at all: into a
  // hidden file of its own first, moved into place only when every byte and
  // the close succeeded; an existing file of that name is replaced. On
  // failure removes what it wrote and gives the system's reason; gives an
  // empty string on success.
  std::string WriteFile(const std::string& name, std::string_view bytes) const;

  // Whether `name` in the directory is a directory itself (a link is not).
  bool HoldsDirectory(const std::string& name) const;

  // `name` within the directory, as messages show it.
  std::string ShownPath(const std::string& name) const;

 private:
  PictureDirectory(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  int fd_;
  std::string path_;
};

}  // namespace quelvar
