#include "startup/program_arguments.h"

#include <gtest/gtest.h>

#include <string>

namespace noctiva {
namespace {

TEST(ProgramArguments, IsWhatFollowsThePathAndItsBlanks) {
  const struct {
    std::wstring commandLine;
    std::wstring arguments;
  } cases[] = {
      {L"\"C:\\Windows\\Noctiva2.SCR\" /s", L"/s"},
      {L"\"C:\\Program Files\\Noctiva2.SCR\"   /c", L"/c"},
      {L"C:\\WINDOWS\\NOCTIVA2.SCR /S", L"/S"},
      {L"Noctiva2.SCR\t/s", L"/s"},
      {L"\"C:\\Noctiva2.SCR\" /s ", L"/s "},
      {L"\"C:\\Noctiva2.SCR\" /p 1234", L"/p 1234"},
      {L"\"C:\\Noctiva2.SCR\"", L""},
      {L"\"C:\\Noctiva2.SCR\"   ", L""},
      {L"Noctiva2.SCR", L""},
      {L"", L""},
      // A path quoted only in part ends at the first blank after its quotes.
      {L"\"C:\\Noctiva\"2.SCR /c", L"/c"},
      // An unclosed quote takes the whole line as the path.
      {L"\"C:\\Noctiva2.SCR /s", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::wstring(ProgramArguments(c.commandLine)), c.arguments)
        << std::string(c.commandLine.begin(), c.commandLine.end());
  }
}

}  // namespace
}  // namespace noctiva
