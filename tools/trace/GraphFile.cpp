/*
 * Splits the path at its last slash, so that the directory is checked and held open before the run
 * and Write needs only the name within it.
 */
#include "tools/trace/GraphFile.h"

#include "tools/trace/EchoedText.h"

namespace quelvar {

std::optional<GraphFile> GraphFile::Open(const std::string& path, std::string& error) {
  const std::string shown = "'" + EchoedText(path) + "'";
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // "out/g" gives "out", "/g" gives "/", and a bare "g" gives ".".
  const std::string directoryPath =
      slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  if (name.empty() || name == "." || name == "..") {
    error = shown + " names a directory, not a file";
    return std::nullopt;
  }
  auto directory = PictureDirectory::Open(directoryPath, error, false);
  if (!directory) return std::nullopt;
  // Renaming a file over a directory would otherwise fail only after the run.
  if (directory->HoldsDirectory(name)) {
    error = shown + " is a directory";
    return std::nullopt;
  }
  return GraphFile(std::move(*directory), name, path);
}

std::string GraphFile::ShownPath() const { return EchoedText(path_); }

}  // namespace quelvar
