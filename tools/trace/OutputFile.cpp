/*
 * Settles where a file will go before its bytes exist: Open splits the path, refuses directories
 * and keeps the parent directory for Write to use.
 */
#include "tools/trace/OutputFile.h"

#include <sys/stat.h>

#include "tools/trace/EchoedText.h"

namespace quelvar {

std::optional<OutputFile> OutputFile::Open(const std::string& path, std::string& error) {
  const std::string shown = EchoedText(path);
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string directoryPath = slash == std::string::npos ? "."
                                    : slash == 0               ? "/"
                                                               : path.substr(0, slash);
  // A path that ends in a slash, such as "out/", leaves an empty name.
  if (name.empty() || name == "." || name == "..") {
    error = "'" + shown + "' names a directory, not a file";
    return std::nullopt;
  }
  struct stat status;
  // stat follows links, so a link to a directory is refused too. A failing stat passes, since the
  // file need not exist yet.
  if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    error = "'" + shown + "' is a directory";
    return std::nullopt;
  }
  auto directory = PictureDirectory::Open(directoryPath, error, PictureDirectory::Missing::kRefuse);
  if (!directory) return std::nullopt;
  return OutputFile(std::move(*directory), name, shown);
}

}  // namespace quelvar
