/*
 * Cuts the program path and its trailing blanks off a command line.
 */
#include "startup/program_arguments.h"

namespace noctiva {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

std::wstring_view ProgramArguments(std::wstring_view commandLine) {
  std::size_t i = 0;
  if (!commandLine.empty() && commandLine[0] == L'"') {
    i = commandLine.find(L'"', 1);
    // Without a closing quote the whole line is the path; after one, any non-blanks that follow
    // still belong to it.
    i = i == std::wstring_view::npos ? commandLine.size() : i + 1;
  }
  while (i < commandLine.size() && !IsBlank(commandLine[i])) ++i;
  while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
  return commandLine.substr(i);
}

}  // namespace noctiva
