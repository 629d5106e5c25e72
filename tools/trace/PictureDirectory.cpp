/*
 * Holds a directory open by descriptor and puts files into it whole. Open gets the descriptor,
 * making missing directories if asked, and tests with a probe file that files can be created.
 * WriteFile and HoldsDirectory work relative to the descriptor, so they reach the same directory
 * even if its path is renamed meanwhile. The object owns the descriptor: a move passes it on and
 * the destructor closes it.
 */
#include "tools/trace/PictureDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "tools/trace/EchoedText.h"

namespace quelvar {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// mkdir for `path` and each missing directory on the way to it.
int MakeDirectories(const std::string& path) {
  size_t end = 0;
  while (end != std::string::npos) {
    // Searching from end + 1 steps over a leading slash: "/a/b" makes "/a", then "/a/b". Prefixes
    // that end in a slash, as from "a//b", name nothing new and are skipped.
    end = path.find('/', end + 1);
    const std::string prefix = path.substr(0, end);
    if (prefix.empty() || prefix.back() == '/') continue;
    // EEXIST may also mean a file in the way; the next mkdir or the caller's second open then
    // fails with ENOTDIR.
    if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}

// A new file in `dir` with a name of its own beginning with `stem`, created
// exclusively (no existing file or link is followed). Gives the descriptor
// and sets `name`, or -1 with errno set.
int CreateUniqueFile(int dir, const std::string& stem, std::string& name) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = stem + std::to_string(getpid()) + '-' + std::to_string(counter++);
    const int fd = openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already taken is worth another attempt.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

}  // namespace

std::optional<PictureDirectory> PictureDirectory::Open(const std::string& path,
                                                       std::string& error, bool makeMissing) {
  const std::string shown = "'" + EchoedText(path) + "'";
  const auto openDirectory = [&] { return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); };
  int fd = openDirectory();
  // A missing directory, or one below a file: making it tells which.
  struct stat status;
  // ENOTDIR while stat succeeds means that `path` itself is a file, so there is nothing to make.
  if (fd < 0 && makeMissing &&
      (errno == ENOENT || (errno == ENOTDIR && stat(path.c_str(), &status) != 0))) {
    if (const int made = MakeDirectories(path); made != 0) {
      error = "cannot make directory " + shown + ": " + Reason(made);
      return std::nullopt;
    }
    fd = openDirectory();
  }
  if (fd < 0) {
    error = errno == ENOTDIR ? shown + " is not a directory"
                             : "cannot open directory " + shown + ": " + Reason(errno);
    return std::nullopt;
  }
  // `directory` owns `fd` from here on, so the failing return below closes it too.
  PictureDirectory directory(fd, path);
  std::string probe;
  const int probeFd = CreateUniqueFile(fd, ".quelvar-trace-probe-", probe);
  if (probeFd < 0) {
    error = "cannot write into directory " + shown + ": " + Reason(errno);
    return std::nullopt;
  }
  close(probeFd);
  unlinkat(fd, probe.c_str(), 0);
  return directory;
}

PictureDirectory::PictureDirectory(PictureDirectory&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
  // Keeps the destructor of `other` from closing the descriptor that has moved here.
  other.fd_ = -1;
}

PictureDirectory& PictureDirectory::operator=(PictureDirectory&& other) noexcept {
  // The old descriptor goes to `other`, whose destructor closes it.
  std::swap(fd_, other.fd_);
  std::swap(path_, other.path_);
  return *this;
}

PictureDirectory::~PictureDirectory() {
  if (fd_ >= 0) close(fd_);
}

std::string PictureDirectory::WriteFile(const std::string& name, std::string_view bytes) const {
  std::string temporary;
  const int fd = CreateUniqueFile(fd_, "." + name + ".tmp-", temporary);
  if (fd < 0) return Reason(errno);
  int error = WriteAll(fd, bytes);
  // close can report a delayed write error, but an earlier error is kept as the reason.
  if (close(fd) != 0 && error == 0) error = errno;
  // The temporary file lies in the same directory, so the rename replaces the name in one step and
  // no reader opens a half-written file under it.
  if (error == 0 && renameat(fd_, temporary.c_str(), fd_, name.c_str()) != 0) error = errno;
  if (error != 0) {
    unlinkat(fd_, temporary.c_str(), 0);
    return Reason(error);
  }
  return {};
}

bool PictureDirectory::HoldsDirectory(const std::string& name) const {
  struct stat status;
  // A link to a directory does not count as one, since renameat replaces the link itself.
  return fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

std::string PictureDirectory::ShownPath(const std::string& name) const {
  std::string shown = EchoedText(path_);
  // The root directory already ends in a slash and must not get a second one.
  if (shown.back() != '/') shown += '/';
  return shown + name;
}

}  // namespace quelvar
