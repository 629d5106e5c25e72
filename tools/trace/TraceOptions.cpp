#include "tools/trace/TraceOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <charconv>

#include "sim/SimState.h"

namespace {

std::optional<std::int64_t> ParseWholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

std::string RangeError(const std::string& option, const std::string& accepts,
                       const std::string& got) {
  return option + ": expected " + accepts + ", got '" + got + "'";
}

// Step numbers and ranges such as "0,25,100-120", each within 0..steps.
std::optional<std::string> ParseFrames(const std::string& list, std::int32_t steps,
                                       std::vector<bool>& frames) {
  const std::string accepts =
      "step numbers and ranges from 0 to " + std::to_string(steps) + " such as 0,25,100-120";
  frames.assign(static_cast<size_t>(steps) + 1, false);
  size_t start = 0;
  while (true) {
    const size_t comma = list.find(',', start);
    const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos
                                                                           : comma - start);
    const size_t dash = item.find('-', 1);
    const auto first = ParseWholeNumber(item.substr(0, dash));
    const auto last = dash == std::string::npos ? first : ParseWholeNumber(item.substr(dash + 1));
    if (!first || !last || *first < 0 || *last < *first || *last > steps)
      return RangeError("--frames", accepts, item.empty() ? list : item);
    for (auto k = *first; k <= *last; ++k) frames[static_cast<size_t>(k)] = true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return std::nullopt;
}

std::optional<std::string> CheckWritableDirectory(const std::string& path) {
  const QString dir = QString::fromStdString(path);
  const QFileInfo info(dir);
  if (!info.exists()) return "--png-dir: no such directory '" + path + "'";
  if (!info.isDir()) return "--png-dir: '" + path + "' is not a directory";
  QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".quelvar-trace-XXXXXX")));
  if (!probe.open()) return "--png-dir: cannot write into directory '" + path + "'";
  return std::nullopt;
}

}  // namespace

std::string TraceUsage() {
  return "Usage: quelvar-trace [OPTION]...\n"
         "Runs the collision as the Quelvar window does and prints every step as CSV:\n"
         "step,t,x1,x2,v1,v2,px1,px2,hit,p,ke (positions in pixels, velocities in\n"
         "pixels per second, p and ke in velocity units).\n"
         "\n"
         "  --v1 N          initial velocity of ball 1, a whole number from -6 to 6 (default 4)\n"
         "  --v2 N          initial velocity of ball 2, -6 to 6 (default -3)\n"
         "  --m1 N          mass of ball 1, a whole number from 1 to 5 (default 1)\n"
         "  --m2 N          mass of ball 2, 1 to 5 (default 1)\n"
         "  --e TEXT        coefficient of restitution: 0, 0.25, 0.5, 0.75 or 1 (default 1)\n"
         "  --steps N       timer ticks after Start, 0 to 1000000 (default 300)\n"
         "  --png-dir DIR   also write frames as DIR/frame-NNNNN.png (620 x 200)\n"
         "  --frames LIST   steps whose frames are written, such as 0,25,100-120\n"
         "                  (default: every step); needs --png-dir\n"
         "  --help          show this help and exit\n"
         "  --version       show the version and exit\n";
}

ParseResult ParseTraceOptions(const std::vector<std::string>& args) {
  TraceOptions options;
  std::optional<std::string> framesList;
  auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name == "--version") {
      options.version = true;
      continue;
    }

    struct Whole {
      std::int32_t* target;
      std::int64_t min, max;
      std::string accepts;
    };
    std::optional<Whole> whole;
    std::string accepts;
    if (name == "--v1" || name == "--v2") {
      whole = Whole{name == "--v1" ? &options.v1 : &options.v2, quelvar::kMinVelocity,
                    quelvar::kMaxVelocity, "a whole number from -6 to 6"};
    } else if (name == "--m1" || name == "--m2") {
      whole = Whole{name == "--m1" ? &options.m1 : &options.m2, quelvar::kMinMass,
                    quelvar::kMaxMass, "a whole number from 1 to 5"};
    } else if (name == "--steps") {
      whole = Whole{&options.steps, 0, kMaxSteps, "a whole number from 0 to 1000000"};
    } else if (name == "--e") {
      accepts = "one of 0, 0.25, 0.5, 0.75, 1";
    } else if (name == "--png-dir") {
      accepts = "a directory";
    } else if (name == "--frames") {
      accepts = "step numbers and ranges such as 0,25,100-120";
    } else {
      return fail("unknown option '" + args[i] + "' (see --help)");
    }
    if (whole) accepts = whole->accepts;

    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return fail(name + ": missing value, expected " + accepts);
    }

    if (whole) {
      const auto number = ParseWholeNumber(value);
      if (!number || *number < whole->min || *number > whole->max)
        return fail(RangeError(name, accepts, value));
      *whole->target = static_cast<std::int32_t>(*number);
    } else if (name == "--e") {
      std::int32_t index = -1;
      for (std::int32_t k = 0; k < quelvar::kRestitutionItemCount; ++k)
        if (value == quelvar::kRestitutionItems[k]) index = k;
      if (index < 0) return fail(RangeError(name, accepts, value));
      options.restitutionIndex = index;
    } else if (name == "--png-dir") {
      if (value.empty()) return fail(RangeError(name, accepts, value));
      options.pngDir = value;
    } else {
      framesList = value;
    }
  }

  if (options.help || options.version) return {options, {}};
  if (framesList && options.pngDir.empty()) return fail("--frames: needs --png-dir");
  if (!options.pngDir.empty()) {
    if (framesList) {
      if (auto error = ParseFrames(*framesList, options.steps, options.frames)) return fail(*error);
    } else {
      options.frames.assign(static_cast<size_t>(options.steps) + 1, true);
    }
    if (auto error = CheckWritableDirectory(options.pngDir)) return fail(*error);
  }
  return {options, {}};
}
