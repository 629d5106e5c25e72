#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "lesson/WindowRun.h"
#include "tools/trace/FrameList.h"

namespace quelvar {

constexpr std::int32_t kMaxSteps = 1'000'000;

// What quelvar-trace was asked to do. Defaults are the main window's
// design-time control values; the help text shows them from here.
struct TraceOptions {
  std::int32_t v1 = WindowSettings{}.v1, v2 = WindowSettings{}.v2;  // velocity track bars, units, -6..6
  std::int32_t m1 = WindowSettings{}.m1, m2 = WindowSettings{}.m2;  // mass track bars, 1..5
  std::int32_t restitutionIndex = WindowSettings{}.restitutionIndex;  // combo box item: "0" .. "1"
  std::int32_t steps = 300;           // timer ticks after Start, 0..kMaxSteps
  std::string pngDir;  // bytes as given, in the file system's encoding; empty: no pictures
  std::string gifFile;  // the same; empty: no animation
  // Steps whose frame is written, when pngDir or gifFile is set.
  FrameList frames = FrameList::All(300);
  std::string plotPath;  // the graph's SVG file, bytes as given; empty: no graph
  bool impacts = false;  // the impact table on standard output instead of the steps
  bool help = false;
  bool version = false;
};

// The kinds of option, each with where its value goes in TraceOptions.
//
// A whole number (ParseWholeNumber) from min to max.
struct WholeNumberValue {
  std::int32_t TraceOptions::*target;
  std::int32_t min, max;
};
// Exactly one of `words`; the target gets the word's index.
struct WordValue {
  std::int32_t TraceOptions::*target;
  std::vector<std::string> words;
};
// A directory's name, not empty; `whenAbsent` says what no name means.
struct DirectoryValue {
  std::string TraceOptions::*target;
  const char* whenAbsent;
};
// A file's name, not empty; `whenAbsent` says what no name means.
struct FileValue {
  std::string TraceOptions::*target;
  const char* whenAbsent;
};
// Step numbers and ranges (FrameList::Parse), read once every option is in,
// as their range ends at the last step; `whenAbsent` says what no list means.
struct FrameListValue {
  FrameList TraceOptions::*target;
  const char* whenAbsent;
};
// Takes no value; the target is set when the option is given.
struct FlagValue {
  bool TraceOptions::*target;
};
// "--": the options end here.
struct EndOfOptions {};

using OptionKind =
    std::variant<WholeNumberValue, WordValue, DirectoryValue, FileValue, FrameListValue, FlagValue,
                 EndOfOptions>;

// One option of the command line: how it is written, what it takes and
// where that goes, and its line in --help (and so in the manual page).
struct TraceOptionInfo {
  const char* name;       // "--v1"
  const char* shortName;  // "-h", or nullptr
  const char* valueName;  // "N", or nullptr for an option that takes no value
  OptionKind kind;
  // What the option does. "{accepts}" stands for the values the kind
  // accepts, "{default}" for "(default ...)" from TraceOptions' defaults or
  // the kind's `whenAbsent`.
  std::string help;
};

// Every option the parser accepts, in the order --help lists them.
const std::vector<TraceOptionInfo>& TraceOptionTable();

struct ParseResult {
  std::optional<TraceOptions> options;
  std::string error;  // one line, set when options is empty
};

// Reads the command line (argv[1..]) and checks every value, the frame list
// included, without touching the file system: the picture directory and the
// GIF file are prepared by the caller (PictureDirectory, OutputFile). A value is taken from
// "--name=value" or from the next argument, unless that argument is an
// option itself ("--..." or a short name). "--" ends the options; the tool
// takes no operands, so anything after it is refused.
ParseResult ParseTraceOptions(const std::vector<std::string>& args);

// The text of --help: usage, the options, the CSV columns, the picture
// files, the exit statuses and examples. The manual page is made from it.
std::string TraceUsage();

}  // namespace quelvar
