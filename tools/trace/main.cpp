// quelvar-trace: the Quelvar collision as numbers and pictures, no window.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "lesson/Lesson.h"
#include "tools/trace/DecimalSeparator.h"
#include "tools/trace/GraphFile.h"
#include "tools/trace/OutputBuffer.h"
#include "tools/trace/PictureDirectory.h"
#include "tools/trace/PngEncoder.h"
#include "tools/trace/Trace.h"
#include "tools/trace/TraceOptions.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadInput = 2;

int Fail(int status, const std::string& message) {
  const std::string line = "quelvar-trace: " + message + '\n';
  std::fputs(line.c_str(), stderr);
  return status;
}

std::string FrameName(std::int32_t step) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%05d.png", static_cast<int>(step));
  return name;
}

std::string OutputFailure(const quelvar::OutputBuffer& out) {
  return std::string("cannot write to standard output: ") + std::strerror(out.error());
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace quelvar;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ParseResult parsed = ParseTraceOptions(args);
  if (!parsed.options) return Fail(kBadInput, parsed.error);
  const TraceOptions& options = *parsed.options;

  OutputBuffer out(STDOUT_FILENO);
  if (options.help || options.version) {
    const std::string text =
        options.help ? TraceUsage() : std::string("quelvar-trace " QUELVAR_VERSION "\n");
    if (!out.Append(text) || !out.Flush()) return Fail(kFailed, OutputFailure(out));
    return 0;
  }

  std::optional<PictureDirectory> directory;
  if (!options.pngDir.empty()) {
    std::string error;
    directory = PictureDirectory::Open(options.pngDir, error);
    if (!directory) return Fail(kBadInput, "--png-dir: " + error);
  }
  std::optional<GraphFile> graphFile;
  if (!options.plotPath.empty()) {
    std::string error;
    graphFile = GraphFile::Open(options.plotPath, error);
    if (!graphFile) return Fail(kBadInput, "--plot: " + error);
  }
  // Pictures and the graph show numbers as the user writes them.
  const std::string separator = directory || graphFile ? UserDecimalSeparator() : ".";
  std::optional<Lesson> lesson;
  if (graphFile || options.impacts) lesson.emplace();

  std::string failure;
  const LineSink writeLine = [&](std::string_view line) {
    if (out.Append(line)) return true;
    failure = OutputFailure(out);
    return false;
  };
  std::string png;
  const FrameSink writeFrame = [&](std::int32_t step, const FramePixels& frame) {
    const std::string name = FrameName(step);
    std::string error;
    if (!EncodePng(frame.width, frame.height, frame.pixels, png, error) ||
        !(error = directory->WriteFile(name, png)).empty()) {
      failure = "cannot write '" + directory->ShownPath(name) + "': " + error;
      return false;
    }
    return true;
  };

  const bool complete =
      RunTrace(options, writeLine, writeFrame, separator, lesson ? &*lesson : nullptr);
  // The rows before a failure stay; only then is the failure told.
  if (!out.Flush() && failure.empty()) failure = OutputFailure(out);
  if (!complete || !failure.empty()) return Fail(kFailed, failure);
  if (graphFile) {
    const std::string error = graphFile->Write(lesson->GraphSvg(separator));
    if (!error.empty())
      return Fail(kFailed, "cannot write '" + graphFile->ShownPath() + "': " + error);
  }
  return 0;
}
