/*
 * Turns the command line into TraceOptions and builds the help text, both from one table of
 * options. Each entry has a kind, and the kind of an option with a value or a flag holds a pointer
 * to the member it sets, so ranges, words and targets are stated once. ParseTraceOptions looks up
 * each argument, checks its value by kind and stores it, stopping at the first error. The frame
 * list alone waits until all arguments are read, because its upper limit is the value of --steps,
 * which may come later.
 */
#include "tools/trace/TraceOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

#include "lesson/GraphSvg.h"
#include "sim/Frame.h"
#include "sim/SimState.h"
#include "tools/trace/EchoedText.h"

namespace quelvar {

namespace {

// Shared by the help and the error messages for --frames; the examples at the end of TraceUsage
// spell the list out themselves.
constexpr const char* kFramesExample = "0,25,100-120";

// Where the help text's option descriptions start and how wide it is.
constexpr size_t kDescriptionColumn = 18;
// Compared with std::string sizes, so it counts bytes; that equals columns only while the help
// text is ASCII.
constexpr size_t kHelpWidth = 79;

// A visitor made of one lambda per kind.
template <typename... Handlers>
struct ForEachKind : Handlers... {
  using Handlers::operator()...;
};
// Lets ForEachKind{...} work out its lambda types from the braces. std::visit does not compile
// when a kind has no handler, so a kind added to OptionKind has to be handled in each visit below.
template <typename... Handlers>
ForEachKind(Handlers...) -> ForEachKind<Handlers...>;

// Text the user typed goes into this file's messages only through here, and so through EchoedText
// first.
std::string Quoted(std::string_view value) { return "'" + EchoedText(value) + "'"; }

// Gives the part after the program's name, such as: --m1: expected a whole number from 1 to 5, got
// '9'.
std::string ValueError(const std::string& option, const std::string& accepts,
                       std::string_view got) {
  return option + ": expected " + accepts + ", got " + Quoted(got);
}

std::string Shortest(double value) {
  char buffer[32];
  // The longest such text of a double has 24 characters, so 32 are enough and the error code needs
  // no test. to_chars writes no terminating null, hence the string made from two pointers.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// "0, 0.25, 0.5" with `last` before the last word instead of ", ".
std::string WordList(const std::vector<std::string>& words, const char* last) {
  std::string list;
  for (size_t i = 0; i < words.size(); ++i) {
    // The separator goes before each word but the first. For 0, 0.25 and 1 with " and " as `last`,
    // i = 1 adds ", " and i = 2 adds " and "; a single word gets no separator.
    if (i > 0) list += i + 1 == words.size() ? last : ", ";
    list += words[i];
  }
  return list;
}

// What an option of this kind accepts, as an error message says it ("a
// whole number from 1 to 5"); empty for a kind that takes no value. The help
// lists words as prose, "0, 0.25 and 1".
enum class Wording { kError, kHelp };
// The wording matters for word lists only; the other kinds read the same in errors and in the
// help.
std::string Accepts(const OptionKind& kind, Wording wording) {
  return std::visit(
      ForEachKind{
          [](const WholeNumberValue& k) {
            return "a whole number from " + std::to_string(k.min) + " to " + std::to_string(k.max);
          },
          [&](const WordValue& k) {
            return "one of " + WordList(k.words, wording == Wording::kHelp ? " and " : ", ");
          },
          [](const DirectoryValue&) { return std::string("a directory"); },
          [](const FileValue&) { return std::string("a file name"); },
          [](const FrameListValue&) {
            return std::string("step numbers and ranges such as ") + kFramesExample;
          },
          [](const FlagValue&) { return std::string(); },
          [](const EndOfOptions&) { return std::string(); },
      },
      kind);
}

// "(default 4)" from TraceOptions' defaults, or "(default: no pictures)".
std::string DefaultText(const OptionKind& kind) {
  // A default-constructed TraceOptions is read through the same member pointers the parser writes
  // through, so a changed default shows up in the help by itself.
  static const TraceOptions defaults;
  return std::visit(
      ForEachKind{
          [](const WholeNumberValue& k) {
            return "(default " + std::to_string(defaults.*k.target) + ")";
          },
          [](const WordValue& k) {
            // The default is an index into the words; at() throws if the two no longer fit
            // together.
            return "(default " + k.words.at(static_cast<size_t>(defaults.*k.target)) + ")";
          },
          [](const DirectoryValue& k) { return std::string("(default: ") + k.whenAbsent + ")"; },
          [](const FileValue& k) { return std::string("(default: ") + k.whenAbsent + ")"; },
          [](const FrameListValue& k) { return std::string("(default: ") + k.whenAbsent + ")"; },
          [](const FlagValue&) { return std::string(); },
          [](const EndOfOptions&) { return std::string(); },
      },
      kind);
}

// The search goes on behind the inserted text, so a replacement that holds the placeholder itself
// cannot make this loop for ever.
void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& by) {
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + by.size()))
    text.replace(at, placeholder.size(), by);
}

// The option's description in the help, its placeholders filled in.
std::string HelpText(const TraceOptionInfo& option) {
  // Works on a copy, as the table is shared and constant.
  std::string text = option.help;
  ReplaceAll(text, "{accepts}", Accepts(option.kind, Wording::kHelp));
  ReplaceAll(text, "{default}", DefaultText(option.kind));
  return text;
}

// Matches whole names only, so "--step" does not find "--steps". The pointer leads into the static
// table and stays valid until the program ends; it is null for an unknown name.
const TraceOptionInfo* FindOption(std::string_view name) {
  const auto& table = TraceOptionTable();
  const auto found = std::find_if(table.begin(), table.end(), [&](const TraceOptionInfo& o) {
    // shortName may be null, and a string_view must not be compared with a null pointer, so it is
    // tested first.
    return name == o.name || (o.shortName && name == o.shortName);
  });
  return found == table.end() ? nullptr : &*found;
}

// An argument that is itself an option, so it cannot be the value of the
// option before it: any "--..." and the short names.
bool LooksLikeOption(const std::string& arg) {
  // A single '-' is not enough: in "--v1 -6" the "-6" has to pass as a value. A file name that
  // starts with "--" can still be given after '=', as in --gif=--run.gif.
  return arg.rfind("--", 0) == 0 || FindOption(arg) != nullptr;
}

// Words of `text` on lines of at most kHelpWidth, the first starting after
// `head` and every line at kDescriptionColumn.
std::string Wrapped(std::string head, const std::string& text) {
  std::string result;
  std::string line = std::move(head);
  // At least two spaces stay between head and description. A head of 16 characters shares its line
  // with the text; one of 17 or more gets a line of its own.
  if (line.size() + 1 >= kDescriptionColumn) {
    result += line + '\n';
    line.clear();
  }
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The first test keeps a word that is too long by itself from causing a break before it; such
    // a word stands alone and overruns the width. Otherwise a line of 70 takes a word of 8 (70 + 1
    // + 8 = 79), while one of 9 starts the next line.
    if (line.size() > kDescriptionColumn && line.size() + 1 + word.size() > kHelpWidth) {
      result += line + '\n';
      line.clear();
    }
    // Only a head or a line just begun is shorter than the column, so this pads before the first
    // word and the other branch puts one space between words.
    if (line.size() < kDescriptionColumn) {
      line.resize(kDescriptionColumn, ' ');
    } else {
      line += ' ';
    }
    line += word;
    // Steps over the space. After the last word this is past the end of the text and stops the
    // loop.
    start = end + 1;
  }
  return result + line + '\n';
}

}  // namespace

// Built on the first call and never changed, so pointers to its entries may be kept, as FindOption
// and ParseTraceOptions do. A new option with an existing kind needs a member in TraceOptions and
// an entry here; parsing and its help line then follow.
const std::vector<TraceOptionInfo>& TraceOptionTable() {
  static const std::vector<TraceOptionInfo> table = {
      {"--v1", nullptr, "N", WholeNumberValue{&TraceOptions::v1, kMinVelocity, kMaxVelocity},
       std::string("initial velocity of ball 1 (") + kBall1ColourName +
           ", on the left) in velocity units of " + std::to_string(kStartScale) +
           " pixels per second, {accepts}, positive to the right {default}"},
      {"--v2", nullptr, "N", WholeNumberValue{&TraceOptions::v2, kMinVelocity, kMaxVelocity},
       std::string("initial velocity of ball 2 (") + kBall2ColourName +
           ", on the right), {accepts} {default}"},
      {"--m1", nullptr, "N", WholeNumberValue{&TraceOptions::m1, kMinMass, kMaxMass},
       "mass of ball 1, {accepts} {default}"},
      {"--m2", nullptr, "N", WholeNumberValue{&TraceOptions::m2, kMinMass, kMaxMass},
       "mass of ball 2, {accepts} {default}"},
      {"--e", nullptr, "TEXT",
       WordValue{&TraceOptions::restitutionIndex,
                 {std::begin(kRestitutionItems), std::end(kRestitutionItems)}},
       "coefficient of restitution, {accepts}, written exactly so {default}"},
      {"--steps", nullptr, "N", WholeNumberValue{&TraceOptions::steps, 0, kMaxSteps},
       "timer ticks after Start, {accepts} {default}; a tick is " + Shortest(kRunTimeStep) + " s"},
      {"--png-dir", nullptr, "DIR", DirectoryValue{&TraceOptions::pngDir, "no pictures"},
       "also write frames as DIR/frame-NNNNN.png; DIR and its missing parents are made "
       "{default}"},
      {"--gif", nullptr, "FILE", FileValue{&TraceOptions::gifFile, "no animation"},
       "also write the frames as one animated GIF file, FILE, whose directory must exist "
       "{default}"},
      {"--frames", nullptr, "LIST", FrameListValue{&TraceOptions::frames, "every step"},
       "steps whose frames are written: {accepts} {default}; needs --png-dir or --gif"},
      {"--plot", nullptr, "FILE", FileValue{&TraceOptions::plotPath, "no graph"},
       "also write the graph of momentum and kinetic energy over the run to FILE as SVG, "
       "replacing it; its directory must exist {default}"},
      {"--impacts", nullptr, nullptr, FlagValue{&TraceOptions::impacts},
       "print the table of ball-ball impacts as CSV instead of one line per step"},
      {"--", nullptr, nullptr, EndOfOptions{},
       "end of the options; quelvar-trace takes no other arguments"},
      {"--help", "-h", nullptr, FlagValue{&TraceOptions::help}, "show this help and exit"},
      {"--version", nullptr, nullptr, FlagValue{&TraceOptions::version},
       "show the version and exit"},
  };
  return table;
}

// The options part comes from the table, the rest is fixed text around it.
std::string TraceUsage() {
  std::string text =
      "Usage: quelvar-trace [OPTION]...\n"
      "Run the Quelvar collision as its window does and print every step as CSV.\n"
      "\n"
      "Options:\n";
  for (const TraceOptionInfo& option : TraceOptionTable()) {
    // The head reads "  --v1 N", or "  -h, --help" for an option with a short name and no value.
    std::string head = "  ";
    if (option.shortName) head += std::string(option.shortName) + ", ";
    head += option.name;
    if (option.valueName) head += std::string(" ") + option.valueName;
    text += Wrapped(head, HelpText(option));
  }
  // Only the sizes of the frame and the graph are filled in from constants here. The column names
  // and the other numbers are typed in, so a change to the CSV headers or the timing has to be
  // made here too.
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
      "  1  a picture, the animation, the graph or standard output could not be\n"
      "     written; the run stops there, and the CSV lines already written stay\n"
      "  2  bad command line, picture directory, GIF or graph file; nothing is written\n"
      "\n"
      "Files:\n"
      "  With --png-dir, the frame the window shows at each chosen step is written as\n"
      "  DIR/frame-NNNNN.png, the step in five or more digits: a " +
      std::to_string(kFrameWidth) + " x " + std::to_string(kFrameHeight) +
      " pixel RGB\n"
      "  picture. Each file appears whole or not at all; an existing file of the same\n"
      "  name is replaced.\n"
      "\n"
      "  With --gif, the same frames are written as one animated GIF of 620 x 200\n"
      "  pixels that loops for ever: one picture per chosen step, each shown for\n"
      "  0.03 s, the window's timer period (steps left out of --frames are skipped,\n"
      "  not shown as a pause). The file is written when the run is complete, whole\n"
      "  or not at all, replacing a file of the same name.\n"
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
      "  $ quelvar-trace --v1 6 --v2 -6 --m2 5 --e 0.5 --steps 333 --gif run.gif\n"
      "  $ quelvar-trace --m2 5 --e 0.5 --steps 1000 --impacts --plot graph.svg\n";
  return text;
}

// An option given twice keeps its last value, though each value is checked as it is read. Only the
// last frame list is parsed at all.
ParseResult ParseTraceOptions(const std::vector<std::string>& args) {
  TraceOptions options;
  // A frame list as given, read once the last step is known.
  const TraceOptionInfo* framesOption = nullptr;
  // A copy, since `value` lives for one pass of the loop only.
  std::string framesList;
  const auto fail = [](std::string message) {
    return ParseResult{std::nullopt, std::move(message)};
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string name = arg;
    std::optional<std::string> inlineValue;
    // Splits at the first '=' only, so --gif=a=b names the file "a=b". "-h=x" is not split and
    // ends up as an unknown option.
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const TraceOptionInfo* option = FindOption(name);
    const bool endOfOptions = option && std::holds_alternative<EndOfOptions>(option->kind);
    // "--=x" finds the entry "--" by name, but the end mark takes no value, so it is refused as
    // unknown.
    if (!option || (endOfOptions && inlineValue)) {
      // Only an argument without a leading '-' is called unexpected; a stray "-6" is reported as
      // an unknown option.
      if (arg.empty() || arg[0] != '-')
        return fail("unexpected argument " + Quoted(arg) + ": quelvar-trace takes none (see --help)");
      return fail("unknown option " + Quoted(name) + " (see --help)");
    }
    const std::string optionName = option->name;
    if (endOfOptions) {
      // A "--" in last place is accepted and changes nothing.
      if (i + 1 < args.size())
        return fail("unexpected argument " + Quoted(args[i + 1]) + " after '" + optionName +
                    "': quelvar-trace takes none");
      break;
    }
    if (const auto* flag = std::get_if<FlagValue>(&option->kind)) {
      // "--help=" is refused too: an empty inline value is still a value.
      if (inlineValue) return fail(optionName + ": takes no value, got " + Quoted(*inlineValue));
      // -> binds before .*, so this sets the member that flag->target points to.
      options.*flag->target = true;
      continue;
    }

    const std::string accepts = Accepts(option->kind, Wording::kError);
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size() && !LooksLikeOption(args[i + 1])) {
      // Moves i on to the value, so that the loop does not read it again as an option.
      value = args[++i];
    } else {
      return fail(optionName + ": missing value, expected " + accepts);
    }

    const bool accepted = std::visit(
        ForEachKind{
            [&](const WholeNumberValue& k) {
              const auto number = ParseWholeNumber(value);
              // The range is tested before the cast, so narrowing to 32 bits cannot change the
              // number.
              if (!number || *number < k.min || *number > k.max) return false;
              options.*k.target = static_cast<std::int32_t>(*number);
              return true;
            },
            [&](const WordValue& k) {
              // Compared as text, not as a number: "0.50" does not match "0.5".
              const auto word = std::find(k.words.begin(), k.words.end(), value);
              if (word == k.words.end()) return false;
              // The position in the list is stored, so the order of the words is part of their
              // meaning: the second word gives 1.
              options.*k.target = static_cast<std::int32_t>(word - k.words.begin());
              return true;
            },
            [&](const DirectoryValue& k) {
              if (value.empty()) return false;
              options.*k.target = value;
              return true;
            },
            [&](const FileValue& k) {
              if (value.empty()) return false;
              options.*k.target = value;
              return true;
            },
            [&](const FrameListValue&) {
              // Accepted unread for now; errors in the list are reported after the loop.
              framesOption = option;
              framesList = value;
              return true;
            },
            [](const FlagValue&) { return false; },
            [](const EndOfOptions&) { return false; },
        },
        option->kind);
    if (!accepted) return fail(ValueError(optionName, accepts, value));
  }

  // Comes after the loop, so a bad argument beside --help is still an error, but before the frame
  // list, which is then neither parsed nor held to need --png-dir or --gif.
  if (options.help || options.version) return {options, {}};
  if (framesOption) {
    const std::string optionName = framesOption->name;
    if (options.pngDir.empty() && options.gifFile.empty())
      return fail(optionName + ": needs --png-dir or --gif");
    std::string badItem;
    auto frames = FrameList::Parse(framesList, options.steps, badItem);
    // The message shows the item that was refused, or the whole list when no single item was
    // named.
    if (!frames)
      return fail(ValueError(optionName,
                             "step numbers and ranges from 0 to " + std::to_string(options.steps) +
                                 " such as " + kFramesExample,
                             badItem.empty() ? framesList : badItem));
    // std::get cannot throw here: framesOption is set only by the handler for FrameListValue.
    options.*std::get<FrameListValue>(framesOption->kind).target = std::move(*frames);
  } else {
    // The default in TraceOptions was made for 300 steps; with --steps 1000 it has to be made
    // anew.
    options.frames = FrameList::All(options.steps);  // every step, however many
  }
  return {options, {}};
}

}  // namespace quelvar
