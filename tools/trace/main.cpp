// quelvar-trace: the Quelvar collision as numbers and pictures, no window.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "gif/RunAnimation.h"
#include "lesson/Lesson.h"
#include "tools/trace/DecimalSeparator.h"
#include "tools/trace/OutputBuffer.h"
#include "tools/trace/OutputFile.h"
#include "tools/trace/PictureDirectory.h"
#include "tools/trace/PngEncoder.h"
#include "tools/trace/Trace.h"
#include "tools/trace/TraceOptions.h"

namespace {

// The run began, or the help was asked for, and some output could not be written.
constexpr int kFailed = 1;
// The command line or one of the output places was refused before the run; no CSV has been
// written.
constexpr int kBadInput = 2;

// Hands `status` back so that main can report and return in one statement.
int Fail(int status, const std::string& message) {
  const std::string line = "quelvar-trace: " + message + '\n';
  std::fputs(line.c_str(), stderr);
  return status;
}

// Five digits are a minimum, not a limit: step 25 gives frame-00025.png and step 1000000 gives
// frame-1000000.png.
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
  // Leaves out the program's name. With argc 0 there is none to skip, and the range is empty.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ParseResult parsed = ParseTraceOptions(args);
  if (!parsed.options) return Fail(kBadInput, parsed.error);
  const TraceOptions& options = *parsed.options;

  OutputBuffer out(STDOUT_FILENO);
  // Answered before any path is opened, so --help with --png-dir makes no directory.
  if (options.help || options.version) {
    const std::string text =
        options.help ? TraceUsage() : std::string("quelvar-trace " QUELVAR_VERSION "\n");
    if (!out.Append(text) || !out.Flush()) return Fail(kFailed, OutputFailure(out));
    return 0;
  }

  // The files' places first: the picture directory may be made, and nothing
  // is written before every path is known to be good.
  std::optional<OutputFile> gifFile;
  // Set exactly when gifFile is, which writeFrame relies on when it names the file.
  std::optional<GifEncoder> animation;
  if (!options.gifFile.empty()) {
    std::string error;
    gifFile = OutputFile::Open(options.gifFile, error);
    if (!gifFile) return Fail(kBadInput, "--gif: " + error);
    animation.emplace(RunAnimationEncoder());
  }
  std::optional<OutputFile> plotFile;
  if (!options.plotPath.empty()) {
    std::string error;
    plotFile = OutputFile::Open(options.plotPath, error);
    if (!plotFile) return Fail(kBadInput, "--plot: " + error);
  }
  std::optional<PictureDirectory> directory;
  if (!options.pngDir.empty()) {
    std::string error;
    directory = PictureDirectory::Open(options.pngDir, error);
    if (!directory) return Fail(kBadInput, "--png-dir: " + error);
  }
  // Pictures and the graph show numbers as the user writes them.
  const std::string separator = directory || gifFile || plotFile ? UserDecimalSeparator() : ".";
  // Owned here rather than by RunTrace because the graph is drawn from it after the run.
  std::optional<Lesson> lesson;
  if (plotFile || options.impacts) lesson.emplace();

  // A sink can only return false, so the reason travels through this string; both sinks fill it
  // before they refuse.
  std::string failure;
  const LineSink writeLine = [&](std::string_view line) {
    if (out.Append(line)) return true;
    failure = OutputFailure(out);
    return false;
  };
  // Shared by all frames; EncodePng clears it before each picture.
  std::string png;
  const FrameSink writeFrame = [&](std::int32_t step, const FramePixels& frame) {
    if (directory) {
      const std::string name = FrameName(step);
      std::string error;
      // The file is written only if the encoding succeeded. `error` then holds the reason from
      // whichever of the two failed.
      if (!EncodePng(frame.width, frame.height, frame.pixels, png, error) ||
          !(error = directory->WriteFile(name, png)).empty()) {
        failure = "cannot write '" + directory->ShownPath(name) + "': " + error;
        return false;
      }
    }
    if (animation && !animation->AddFrame(frame.width, frame.height, frame.pixels)) {
      failure = "cannot write '" + gifFile->shownPath() + "': " + animation->error();
      return false;
    }
    return true;
  };

  const bool complete =
      RunTrace(options, writeLine, writeFrame, separator, lesson ? &*lesson : nullptr);
  // The rows before a failure stay; only then is the failure told.
  if (!out.Flush() && failure.empty()) failure = OutputFailure(out);
  // Also catches a run that was complete but whose last lines could not be flushed. Neither the
  // GIF nor the graph is written then.
  if (!complete || !failure.empty()) return Fail(kFailed, failure);
  if (gifFile) {
    const std::string gif = animation->Finish();
    // An empty result from Finish means failure, with the reason in the encoder. If the GIF fails,
    // the graph is not written either.
    const std::string error = gif.empty() ? animation->error() : gifFile->Write(gif);
    if (!error.empty()) return Fail(kFailed, "cannot write '" + gifFile->shownPath() + "': " + error);
  }
  if (plotFile) {
    // plotFile being set means that the lesson was made above and has followed the run.
    const std::string error = plotFile->Write(lesson->GraphSvg(separator));
    if (!error.empty()) return Fail(kFailed, "cannot write '" + plotFile->shownPath() + "': " + error);
  }
  return 0;
}
