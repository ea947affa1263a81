// The argument string of a Windows program, as the system hands it to a
// windowed program: its whole command line without the program's own path and
// the blanks that follow the path.
#pragma once

#include <string_view>

namespace noctiva {

// The path ends at its closing quote when it begins with one, otherwise at the
// first blank; blanks are spaces and tabs. Whatever follows the blanks after
// it, trailing blanks included, is the argument string.
std::wstring_view ProgramArguments(std::wstring_view commandLine);

}  // namespace noctiva
