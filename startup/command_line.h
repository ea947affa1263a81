// The command line of the saver: the host starts it with one mode switch, and
// the whole argument string must be exactly that switch.
#pragma once

#include <string>
#include <string_view>

namespace noctiva {

enum class SaverMode { none, saver, about };

// The argument string as the host hands it over: the program's arguments after
// its own path, joined with single blanks and otherwise unchanged.
std::string JoinArguments(int argc, const char* const* argv);

// "/S" or "/s" starts the show, "/C" or "/c" opens the about dialog; any other
// string, the empty one included, selects nothing. The whole string is compared,
// case for case, with no trimming.
SaverMode ModeFor(std::string_view arguments);

}  // namespace noctiva
