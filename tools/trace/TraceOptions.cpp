#include "tools/trace/TraceOptions.h"

#include <algorithm>

#include "lesson/GraphSvg.h"
#include "sim/SimState.h"
#include "tools/trace/EchoedText.h"

namespace quelvar {

namespace {

constexpr const char* kVelocityRange = "a whole number from -6 to 6";
constexpr const char* kMassRange = "a whole number from 1 to 5";
constexpr const char* kStepsRange = "a whole number from 0 to 1000000";
constexpr const char* kRestitutionItemsText = "one of 0, 0.25, 0.5, 0.75, 1";
constexpr const char* kFramesExample = "0,25,100-120";

// Where the help text's option descriptions start and how wide it is.
constexpr size_t kDescriptionColumn = 18;
constexpr size_t kHelpWidth = 79;

std::string Quoted(std::string_view value) { return "'" + EchoedText(value) + "'"; }

std::string ValueError(const std::string& option, const std::string& accepts,
                       std::string_view got) {
  return option + ": expected " + accepts + ", got " + Quoted(got);
}

// An argument that is itself an option, so it cannot be the value of the
// option before it.
bool LooksLikeOption(const std::string& arg) { return arg.rfind("--", 0) == 0 || arg == "-h"; }

const TraceOptionInfo* FindOption(const std::string& name) {
  const auto& table = TraceOptionTable();
  const auto found = std::find_if(table.begin(), table.end(), [&](const TraceOptionInfo& o) {
    return name == o.name || (o.shortName && name == o.shortName);
  });
  return found == table.end() ? nullptr : &*found;
}

// Words of `text` on lines of at most kHelpWidth, the first starting after
// `head` and every line at kDescriptionColumn.
std::string Wrapped(std::string head, const std::string& text) {
  std::string result;
  std::string line = std::move(head);
  if (line.size() + 1 >= kDescriptionColumn) {
    result += line + '\n';
    line.clear();
  }
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (line.size() > kDescriptionColumn && line.size() + 1 + word.size() > kHelpWidth) {
      result += line + '\n';
      line.clear();
    }
    if (line.size() < kDescriptionColumn) {
      line.resize(kDescriptionColumn, ' ');
    } else {
      line += ' ';
    }
    line += word;
    start = end + 1;
  }
  return result + line + '\n';
}

}  // namespace

const std::vector<TraceOptionInfo>& TraceOptionTable() {
  static const std::vector<TraceOptionInfo> table = {
      {"--v1", nullptr, "N",
       "initial velocity of ball 1 (red, on the left) in velocity units of 40 pixels per "
       "second, a whole number from -6 to 6, positive to the right (default 4)"},
      {"--v2", nullptr, "N",
       "initial velocity of ball 2 (blue, on the right), a whole number from -6 to 6 "
       "(default -3)"},
      {"--m1", nullptr, "N", "mass of ball 1, a whole number from 1 to 5 (default 1)"},
      {"--m2", nullptr, "N", "mass of ball 2, a whole number from 1 to 5 (default 1)"},
      {"--e", nullptr, "TEXT",
       "coefficient of restitution, one of 0, 0.25, 0.5, 0.75 and 1, written exactly so "
       "(default 1)"},
      {"--steps", nullptr, "N",
       "timer ticks after Start, a whole number from 0 to 1000000 (default 300); a tick is "
       "0.033334 s"},
      {"--png-dir", nullptr, "DIR",
       "also write frames as DIR/frame-NNNNN.png; DIR and its missing parents are made "
       "(default: no pictures)"},
      {"--frames", nullptr, "LIST",
       "steps whose frames are written: step numbers and ranges such as 0,25,100-120 "
       "(default: every step); needs --png-dir"},
      {"--plot", nullptr, "FILE",
       "also write the graph of momentum and kinetic energy over the run to FILE as SVG, "
       "replacing it; its directory must exist (default: no graph)"},
      {"--impacts", nullptr, nullptr,
       "print the table of ball-ball impacts as CSV instead of one line per step"},
      {"--", nullptr, nullptr, "end of the options; quelvar-trace takes no other arguments"},
      {"--help", "-h", nullptr, "show this help and exit"},
      {"--version", nullptr, nullptr, "show the version and exit"},
  };
  return table;
}

std::string TraceUsage() {
  std::string text =
      "Usage: quelvar-trace [OPTION]...\n"
      "Run the Quelvar collision as its window does and print every step as CSV.\n"
      "\n"
      "Options:\n";
  for (const TraceOptionInfo& option : TraceOptionTable()) {
    std::string head = "  ";
    if (option.shortName) head += std::string(option.shortName) + ", ";
    head += option.name;
    if (option.valueName) head += std::string(" ") + option.valueName;
    text += Wrapped(head, option.description);
  }
  text +=
      "\n"
      "A whole number is digits with at most one sign (+ or -) before them. A value\n"
      "follows its option as the next argument or after '=', as in --v1=-4.\n"
      "\n"
      "Output:\n"
      "  Standard output gets the header line step,t,x1,x2,v1,v2,px1,px2,hit,p,ke and\n"
      "  one line for the state as Start is pressed (step 0) and after each tick:\n"
      "  step the tick, t the time in seconds, x1 and x2 the centres of the balls in\n"
      "  pixels from the left edge of the picture, v1 and v2 their velocities in\n"
      "  pixels per second, px1 and px2 the centres as drawn (whole pixels), hit 1\n"
      "  from an impact until a ball meets a wall (else 0), p the momentum and ke the\n"
      "  kinetic energy in velocity units (mass times velocity units; half mass times\n"
      "  velocity units squared). Numbers use a point and never depend on the locale.\n"
      "\n"
      "  With --impacts, standard output gets instead the header line\n"
      "  step,t,v1_in,v2_in,v1_out,v2_out,p_in,p_out,ke_in,ke_out,ke_lost_percent,e\n"
      "  and one line per ball-ball impact: the step in which the impact law acted\n"
      "  and its time t in seconds, the velocities that went into it and came out in\n"
      "  velocity units (in: the previous step's, with the sign that a wall gave them\n"
      "  earlier in the same step), the total momentum and kinetic energy before and\n"
      "  after in the units of p and ke, the share of the kinetic energy lost in\n"
      "  percent, and the measured coefficient of restitution e = (v2_out - v1_out) /\n"
      "  (v1_in - v2_in). A cell is empty where its formula would divide by zero. An\n"
      "  impact moves at least 0.005 of momentum from one ball to the other: balls\n"
      "  that rest against a wall, to which the law is applied on every step with\n"
      "  vanishing velocities, have none.\n"
      "\n"
      "Exit status:\n"
      "  0  the run is complete\n"
      "  1  a picture, the graph or standard output could not be written; the run\n"
      "     stops there, and the CSV lines already written stay\n"
      "  2  bad command line, picture directory or graph file; nothing is written\n"
      "\n"
      "Files:\n"
      "  With --png-dir, the frame the window shows at each chosen step is written as\n"
      "  DIR/frame-NNNNN.png, the step in five or more digits: a 620 x 200 pixel RGB\n"
      "  picture. Each file appears whole or not at all; an existing file of the same\n"
      "  name is replaced.\n"
      "\n"
      "  With --plot, the graph of steps 0 to --steps is written to FILE once the run\n"
      "  is complete: a " + std::to_string(kGraphWidth) + " x " + std::to_string(kGraphHeight) +
      " SVG picture with the momentum of each ball and the\n"
      "  total above, the total kinetic energy below, ball-ball impacts as dashed\n"
      "  lines and wall bounces as triangles in the colour of the ball. It appears\n"
      "  whole or not at all; an existing file is replaced.\n"
      "\n"
      "Environment:\n"
      "  The velocity texts in the pictures and the numbers in the graph use the\n"
      "  decimal separator of the locale that LC_ALL, LC_NUMERIC or LANG selects.\n"
      "\n"
      "Examples:\n"
      "  $ quelvar-trace --v1 6 --v2 -6 --m1 1 --m2 5 --e 1 --steps 100\n"
      "  $ quelvar-trace --png-dir frames --frames 0,25,100-120\n"
      "  $ quelvar-trace --m2 5 --e 0.5 --steps 1000 --impacts --plot graph.svg\n";
  return text;
}

ParseResult ParseTraceOptions(const std::vector<std::string>& args) {
  TraceOptions options;
  std::optional<std::string> framesList;
  const auto fail = [](std::string message) {
    return ParseResult{std::nullopt, std::move(message)};
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      if (i + 1 < args.size())
        return fail("unexpected argument " + Quoted(args[i + 1]) +
                    " after '--': quelvar-trace takes none");
      break;
    }
    std::string name = arg;
    std::optional<std::string> inlineValue;
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const TraceOptionInfo* option = FindOption(name);
    if (!option || std::string(option->name) == "--") {
      if (arg.empty() || arg[0] != '-')
        return fail("unexpected argument " + Quoted(arg) + ": quelvar-trace takes none (see --help)");
      return fail("unknown option " + Quoted(name) + " (see --help)");
    }
    const std::string optionName = option->name;

    if (!option->valueName) {
      if (inlineValue) return fail(optionName + ": takes no value, got " + Quoted(*inlineValue));
      if (optionName == "--impacts") {  // the lesson's option without a value
        options.impacts = true;
        continue;
      }
      (optionName == "--help" ? options.help : options.version) = true;
      continue;
    }

    struct Whole {
      std::int32_t* target;
      std::int64_t min, max;
      const char* accepts;
    };
    std::optional<Whole> whole;
    std::string accepts;
    if (optionName == "--v1" || optionName == "--v2") {
      whole = Whole{optionName == "--v1" ? &options.v1 : &options.v2, kMinVelocity, kMaxVelocity,
                    kVelocityRange};
    } else if (optionName == "--m1" || optionName == "--m2") {
      whole = Whole{optionName == "--m1" ? &options.m1 : &options.m2, kMinMass, kMaxMass,
                    kMassRange};
    } else if (optionName == "--steps") {
      whole = Whole{&options.steps, 0, kMaxSteps, kStepsRange};
    } else if (optionName == "--e") {
      accepts = kRestitutionItemsText;
    } else if (optionName == "--png-dir") {
      accepts = "a directory";
    } else if (optionName == "--plot") {  // the lesson's option with a value
      accepts = "a file name";
    } else {
      accepts = std::string("step numbers and ranges such as ") + kFramesExample;
    }
    if (whole) accepts = whole->accepts;

    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size() && !LooksLikeOption(args[i + 1])) {
      value = args[++i];
    } else {
      return fail(optionName + ": missing value, expected " + accepts);
    }

    if (whole) {
      const auto number = ParseWholeNumber(value);
      if (!number || *number < whole->min || *number > whole->max)
        return fail(ValueError(optionName, accepts, value));
      *whole->target = static_cast<std::int32_t>(*number);
    } else if (optionName == "--e") {
      const auto* const first = std::begin(kRestitutionItems);
      const auto* const last = first + kRestitutionItemCount;
      const auto* const item = std::find_if(first, last, [&](const char* t) { return value == t; });
      if (item == last) return fail(ValueError(optionName, accepts, value));
      options.restitutionIndex = static_cast<std::int32_t>(item - first);
    } else if (optionName == "--png-dir") {
      if (value.empty()) return fail(ValueError(optionName, accepts, value));
      options.pngDir = value;
    } else if (optionName == "--plot") {
      if (value.empty()) return fail(ValueError(optionName, accepts, value));
      options.plotPath = value;
    } else {
      framesList = value;
    }
  }

  if (options.help || options.version) return {options, {}};
  if (framesList && options.pngDir.empty()) return fail("--frames: needs --png-dir");
  if (framesList) {
    std::string badItem;
    auto frames = FrameList::Parse(*framesList, options.steps, badItem);
    if (!frames)
      return fail(ValueError("--frames",
                             "step numbers and ranges from 0 to " + std::to_string(options.steps) +
                                 " such as " + kFramesExample,
                             badItem.empty() ? *framesList : badItem));
    options.frames = std::move(*frames);
  } else {
    options.frames = FrameList::All(options.steps);
  }
  return {options, {}};
}

}  // namespace quelvar
