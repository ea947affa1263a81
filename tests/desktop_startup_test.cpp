/*
 * Checks how the saver reads its command line and how it names its X server for the
 * single-instance rule. ModeFor maps the joined argument text to a mode, and JoinArguments builds
 * that text from argv. X11ServerName folds the spellings of one display into one name, and
 * X11InstanceName builds the instance name from the DISPLAY variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/x11/x11_instance_name.h"
#include "startup/command_line.h"

namespace noctiva {
namespace {

// Only "/s" or "/c" in either case selects a mode. Blanks before or after, a ":" suffix, a repeat,
// a dash, "/p" or a trailing NUL all give none. The NUL case uses the length constructor, so the
// string really holds three characters.
TEST(DesktopCommandLine, OnlyTheFourSwitchesAloneSelectAMode) {
  const struct {
    std::string arguments;
    SaverMode mode;
  } cases[] = {
      {"/S", SaverMode::saver},
      {"/s", SaverMode::saver},
      {"/C", SaverMode::about},
      {"/c", SaverMode::about},
      {"", SaverMode::none},
      {"/s ", SaverMode::none},
      {" /s", SaverMode::none},
      {"/c:1234", SaverMode::none},
      {"/S /S", SaverMode::none},
      {"-s", SaverMode::none},
      {"/P 123", SaverMode::none},
      {"/p", SaverMode::none},
      {"s", SaverMode::none},
      {"/ss", SaverMode::none},
      {std::string("/s\0", 3), SaverMode::none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ModeFor(c.arguments), c.mode) << '"' << c.arguments << '"';
  }
}

// argv[0] is left out and the rest is joined with one blank each, unchanged, so an empty last
// argument leaves a trailing blank.
TEST(DesktopCommandLine, ArgumentsAreJoinedWithSingleBlanksUnchanged) {
  const struct {
    std::vector<const char*> argv;
    std::string joined;
  } cases[] = {
      {{"noctiva2"}, ""},
      {{"noctiva2", "/s"}, "/s"},
      {{"noctiva2", "/s", ""}, "/s "},
      {{"noctiva2", "/P", "123"}, "/P 123"},
      {{"noctiva2", " /c ", "x"}, " /c  x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinArguments(static_cast<int>(c.argv.size()), c.argv.data()), c.joined);
  }
}

// The host "unix", the "unix/" prefix, leading zeros and the screen number are dropped. Another
// host's name is kept.
TEST(DesktopInstanceLock, EverySpellingOfOneServerIsOneInstance) {
  const struct {
    const char* display;
    std::string server;
  } cases[] = {
      {":91", ":91"},
      {"unix:91", ":91"},
      {":091", ":91"},
      {":91.0", ":91"},
      {"unix:91.0", ":91"},
      {":91.3", ":91"},
      {"unix/:91", ":91"},
      {":92", ":92"},
      {"otherhost:91", "otherhost:91"},
      {"otherhost:91.1", "otherhost:91"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(X11ServerName(c.display), c.server) << '"' << c.display << '"';
  }
  // A malformed name stands for itself, and the name a saver uses follows DISPLAY.
  const std::string malformed = ":91." + std::string(10240, '7') + "x";
  EXPECT_EQ(X11ServerName(malformed.c_str()), malformed);
  // DISPLAY is saved and put back afterwards, because setenv changes it for the whole process and
  // for the tests that follow.
  const char* saved = std::getenv("DISPLAY");
  const std::string restore = saved != nullptr ? saved : "";
  setenv("DISPLAY", "unix:7.1", 1);
  const std::string spelled = X11InstanceName();
  setenv("DISPLAY", ":07", 1);
  EXPECT_EQ(X11InstanceName(), spelled);
  setenv("DISPLAY", ":8", 1);
  EXPECT_NE(X11InstanceName(), spelled);
  if (saved != nullptr) {
    setenv("DISPLAY", restore.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

}  // namespace
}  // namespace noctiva
