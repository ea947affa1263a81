/*
 * Joins the arguments after the program path into one string and maps that whole string to a saver
 * mode.
 */
#include "startup/command_line.h"

namespace noctiva {

std::string JoinArguments(int argc, const char* const* argv) {
  std::string arguments;
  for (int i = 1; i < argc; ++i) {
    // A single argument stays unchanged.
    if (i > 1) arguments += ' ';
    arguments += argv[i];
  }
  return arguments;
}

SaverMode ModeFor(std::string_view arguments) {
  if (arguments == "/S" || arguments == "/s") return SaverMode::saver;
  if (arguments == "/C" || arguments == "/c") return SaverMode::about;
  return SaverMode::none;
}

}  // namespace noctiva
