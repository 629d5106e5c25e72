#pragma once

#include <string>
#include <string_view>

namespace quelvar {

constexpr size_t kMaxEchoedCharacters = 60;

// A value from the command line as an error message shows it, safe for one
// line on a terminal: printable characters byte for byte as the user typed
// them; control characters (C0, DEL, C1), line and paragraph separators and
// bidirectional formatting characters escaped ("\n", "\t", "\x1b",
// "\u202e"); bytes that are not UTF-8 as "\xNN". Values longer than
// kMaxEchoedCharacters characters are cut there and end in "…".
std::string EchoedText(std::string_view value);

}  // namespace quelvar
