#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/trace/FrameList.h"

namespace quelvar {

constexpr std::int32_t kMaxSteps = 1'000'000;

// What quelvar-trace was asked to do. Defaults are the main window's
// design-time control values.
struct TraceOptions {
  std::int32_t v1 = 4, v2 = -3;  // velocity track bars, units, -6..6
  std::int32_t m1 = 1, m2 = 1;   // mass track bars, 1..5
  std::int32_t restitutionIndex = 4;  // combo box item: "0" .. "1"
  std::int32_t steps = 300;           // timer ticks after Start, 0..kMaxSteps
  std::string pngDir;  // bytes as given, in the file system's encoding; empty: no pictures
  FrameList frames = FrameList::All(300);  // steps whose frame is written, when pngDir is set
  std::string plotPath;  // the graph's SVG file, bytes as given; empty: no graph
  bool impacts = false;  // the impact table on standard output instead of the steps
  bool help = false;
  bool version = false;
};

// One option of the command line, as the parser accepts it and the help and
// manual page describe it.
struct TraceOptionInfo {
  const char* name;       // "--v1"
  const char* shortName;  // "-h", or nullptr
  const char* valueName;  // "N", or nullptr for an option that takes no value
  const char* description;
};

// Every option the parser accepts, in the order --help lists them.
const std::vector<TraceOptionInfo>& TraceOptionTable();

struct ParseResult {
  std::optional<TraceOptions> options;
  std::string error;  // one line, set when options is empty
};

// Reads the command line (argv[1..]) and checks every value, the frame list
// included, without touching the file system: the picture directory is
// prepared by the caller (PictureDirectory::Open). A value is taken from
// "--name=value" or from the next argument, unless that argument is an
// option itself ("--..." or "-h"). "--" ends the options; the tool takes no
// operands, so anything after it is refused.
ParseResult ParseTraceOptions(const std::vector<std::string>& args);

// The text of --help: usage, the options, the CSV columns, the picture
// files, the exit statuses and examples. The manual page is made from it.
std::string TraceUsage();

}  // namespace quelvar
