/*
 * Checks the idle launcher's command line and the autostart entry that records it.
 * ParseIdleOptions returns an IdleOptions, or nothing with a one-line error filled in.
 * WatchArguments turns parsed options back into the argument text an entry keeps. AutostartEntry
 * writes an entry from a program path and that text, and EntryArguments reads an entry's arguments
 * back. The round trip at the end runs one function's output through the other, so a change to the
 * quoting rules must change both.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hosts/linux/autostart.h"
#include "hosts/linux/idle_options.h"

namespace noctiva {
namespace {

using Action = IdleOptions::Action;

// With no arguments the launcher watches, waiting 600 seconds shown as "10m". TIME is a whole
// number followed by s, m or h, given as a separate argument or after "=". afterText keeps the
// text as it was typed. 9h (32400) is accepted here and 10h is refused below. --autostart may come
// before or after --after.
TEST(IdleOptions, TakesTheLaunchersCommandLines) {
  const struct {
    std::vector<std::string> arguments;
    Action action;
    int seconds;
    std::string text;
  } cases[] = {
      {{}, Action::watch, 600, "10m"},
      {{"--after", "30s"}, Action::watch, 30, "30s"},
      {{"--after=2m"}, Action::watch, 120, "2m"},
      {{"--after", "1h"}, Action::watch, 3600, "1h"},
      {{"--after", "9h"}, Action::watch, 32400, "9h"},
      {{"--after", "1s"}, Action::watch, 1, "1s"},
      {{"--autostart"}, Action::autostart, 600, "10m"},
      {{"--autostart", "--after", "5m"}, Action::autostart, 300, "5m"},
      {{"--after", "5m", "--autostart"}, Action::autostart, 300, "5m"},
      {{"--no-autostart"}, Action::noAutostart, 600, "10m"},
      {{"--help"}, Action::help, 600, "10m"},
      {{"--version"}, Action::version, 600, "10m"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<IdleOptions> options = ParseIdleOptions(c.arguments, error);
    // ASSERT and not EXPECT, so that a refused case stops before the empty optional is
    // dereferenced.
    ASSERT_TRUE(options) << ::testing::PrintToString(c.arguments) << ": " << error;
    EXPECT_EQ(options->action, c.action) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(options->afterSeconds, c.seconds) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(options->afterText, c.text) << ::testing::PrintToString(c.arguments);
    // lock stays false in every case here, because none of them gives --lock.
    EXPECT_FALSE(options->lock) << ::testing::PrintToString(c.arguments);
  }
}

// The lock and its grace, and the arguments an autostart entry keeps of them.
TEST(IdleOptions, TakesTheLockAndItsGrace) {
  // Without --lock-after the grace is 0. The kept text always names --after, filling in the
  // default 10m, but it names --lock-after only when it was given, so a plain --lock and an
  // explicit "0s" keep different texts.
  const struct {
    std::vector<std::string> arguments;
    Action action;
    int grace;
    std::string kept;
  } cases[] = {
      {{"--lock"}, Action::watch, 0, "--after 10m --lock"},
      {{"--lock", "--lock-after", "0s"}, Action::watch, 0, "--after 10m --lock --lock-after 0s"},
      {{"--lock-after=5s", "--lock"}, Action::watch, 5, "--after 10m --lock --lock-after 5s"},
      {{"--autostart", "--after", "5m", "--lock", "--lock-after", "1m"},
       Action::autostart,
       60,
       "--after 5m --lock --lock-after 1m"},
      {{"--lock", "--lock-after", "9h"},
       Action::watch,
       32400,
       "--after 10m --lock --lock-after 9h"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<IdleOptions> options = ParseIdleOptions(c.arguments, error);
    ASSERT_TRUE(options) << ::testing::PrintToString(c.arguments) << ": " << error;
    EXPECT_EQ(options->action, c.action) << ::testing::PrintToString(c.arguments);
    EXPECT_TRUE(options->lock) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(options->lockAfterSeconds, c.grace) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(WatchArguments(*options), c.kept) << ::testing::PrintToString(c.arguments);
  }
}

// Only a phrase of each message is checked, so the words around it may change. Units must be lower
// case, a bare number is refused, zero is refused as a TIME though "0s" is a valid GRACE, each
// option may be given once, and --after and --lock are refused beside --version or --no-autostart.
TEST(IdleOptions, RefusesBadCommandLinesWithOneLine) {
  const struct {
    std::vector<std::string> arguments;
    std::string says;
  } cases[] = {
      {{"--after"}, "--after needs a TIME"},
      {{"--after", "10"}, "bad TIME '10'"},
      {{"--after", "10x"}, "bad TIME '10x'"},
      {{"--after", "0s"}, "bad TIME '0s'"},
      {{"--after", "-5m"}, "bad TIME '-5m'"},
      {{"--after", "1.5h"}, "bad TIME '1.5h'"},
      {{"--after", "10h"}, "bad TIME '10h'"},
      {{"--after", "99999999999s"}, "bad TIME"},
      {{"--after", "s"}, "bad TIME 's'"},
      {{"--after", " 5s"}, "bad TIME ' 5s'"},
      {{"--after=10M"}, "bad TIME '10M'"},
      {{"--after", "5s", "--after", "6s"}, "--after is given twice"},
      {{"--autostart", "--no-autostart"}, "only one of"},
      {{"--version", "--after", "5s"}, "--after goes only with"},
      {{"--no-autostart", "--after", "5s"}, "--after goes only with"},
      {{"/s"}, "unknown argument '/s'"},
      {{"--after", "5s", "extra"}, "unknown argument 'extra'"},
      {{"--lock-after", "1m"}, "--lock-after goes only with --lock"},
      {{"--lock", "--lock-after"}, "--lock-after needs a GRACE"},
      {{"--lock", "--lock-after", "-1s"}, "bad GRACE '-1s'"},
      {{"--lock", "--lock-after", "10h"}, "bad GRACE '10h'"},
      {{"--lock", "--lock-after", "1m", "--lock-after", "2m"}, "--lock-after is given twice"},
      {{"--no-autostart", "--lock"}, "--lock goes only with"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseIdleOptions(c.arguments, error)) << ::testing::PrintToString(c.arguments);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// A plain path is written bare. A blank forces double quotes. Inside quotes "$" gets a backslash,
// and that backslash is doubled again by the value's own escaping, so the literal's four
// backslashes are two in the entry. "%" becomes "%%" even without quotes.
TEST(AutostartEntry, QuotesTheProgramPathAsDesktopEntriesAsk) {
  const struct {
    std::string program;
    std::string exec;
  } cases[] = {
      {"/usr/bin/noctiva2-idle", "Exec=/usr/bin/noctiva2-idle --after 10m\n"},
      {"/opt/my saver/noctiva2-idle", "Exec=\"/opt/my saver/noctiva2-idle\" --after 10m\n"},
      // Inside quotes $ and \ are escaped, and the value's own backslashes doubled.
      {"/opt/a$b/noctiva2-idle", "Exec=\"/opt/a\\\\$b/noctiva2-idle\" --after 10m\n"},
      {"/opt/100%/noctiva2-idle", "Exec=/opt/100%%/noctiva2-idle --after 10m\n"},
  };
  for (const auto& c : cases) {
    const std::string entry = AutostartEntry(c.program, "--after 10m");
    EXPECT_NE(entry.find(c.exec), std::string::npos) << entry;
    // Each entry must open with its group header and the Type line.
    EXPECT_TRUE(entry.starts_with("[Desktop Entry]\nType=Application\n")) << entry;
  }
}

// What the settings window reads back: the arguments of an entry as written,
// whatever the program's path, and nothing from an entry it cannot trust.
TEST(AutostartEntry, GivesBackTheArgumentsItWasWrittenWith) {
  // These paths carry a blank, "$", a backslash, a quote and "%", each of which the writer must
  // escape and the reader undo.
  for (const char* program : {"/usr/bin/noctiva2-idle", "/opt/my saver/noctiva2-idle",
                              "/opt/a$b\\c\"d/noctiva2-idle", "/opt/100%/noctiva2-idle"}) {
    const auto arguments =
        EntryArguments(AutostartEntry(program, "--after 45m --lock --lock-after 30s"));
    ASSERT_TRUE(arguments) << program;
    EXPECT_EQ(*arguments,
              (std::vector<std::string>{"--after", "45m", "--lock", "--lock-after", "30s"}))
        << program;
  }
  // Hand-written entries. The program itself is never among the arguments. Runs of blanks separate
  // arguments once, "\s" in the value reads as a blank that then splits, and "" is one empty
  // argument. No Exec, an Exec outside [Desktop Entry], an unclosed quote or an empty Exec all
  // give nullopt.
  const struct {
    const char* entry;
    std::optional<std::vector<std::string>> arguments;
  } cases[] = {
      {"[Desktop Entry]\nExec=noctiva2-idle\n", std::vector<std::string>{}},
      {"[Desktop Entry]\nExec=noctiva2-idle  --after\\s1h \"\"\n",
       std::vector<std::string>{"--after", "1h", ""}},
      {"[Desktop Entry]\nName=x\n", std::nullopt},
      {"[Desktop Action x]\nExec=noctiva2-idle --after 1m\n", std::nullopt},
      {"[Desktop Entry]\nExec=\"noctiva2-idle --after 1m\n", std::nullopt},
      {"[Desktop Entry]\nExec=\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(EntryArguments(c.entry), c.arguments) << c.entry;
}

}  // namespace
}  // namespace noctiva
