#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What quelvar-trace was asked to do. Defaults are the main window's
// design-time control values.
struct TraceOptions {
  std::int32_t v1 = 4, v2 = -3;  // velocity track bars, units, -6..6
  std::int32_t m1 = 1, m2 = 1;   // mass track bars, 1..5
  std::int32_t restitutionIndex = 4;  // combo box item: "0" .. "1"
  std::int32_t steps = 300;           // timer ticks after Start, 0..kMaxSteps
  std::string pngDir;                 // empty: no pictures
  std::vector<bool> frames;           // steps 0..steps whose frame is written
  bool help = false;
  bool version = false;
};

constexpr std::int32_t kMaxSteps = 1'000'000;

struct ParseResult {
  std::optional<TraceOptions> options;
  std::string error;  // one line, set when options is empty
};

// Reads the command line (argv[1..]). Everything is checked here, including
// that --png-dir names a directory a file can be written into, so that a run
// never starts on bad input.
ParseResult ParseTraceOptions(const std::vector<std::string>& args);

std::string TraceUsage();
