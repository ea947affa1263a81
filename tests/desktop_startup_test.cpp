#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/linux/instance_lock.h"
#include "hosts/x11/x11_instance_name.h"
#include "startup/command_line.h"

namespace noctiva {
namespace {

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

std::string TestLockName() {
  return "noctiva2-test/" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

TEST(DesktopInstanceLock, OnlyOneHolderAtATimeAndFreedWithItsHolder) {
  const std::string name = TestLockName();
  {
    InstanceLock first(name);
    ASSERT_TRUE(first.Acquire());
    EXPECT_TRUE(first.Acquire()) << "the holder asks again";
    InstanceLock second(name);
    EXPECT_FALSE(second.Acquire());
    InstanceLock other(name + "/other");
    EXPECT_TRUE(other.Acquire()) << "another name is another instance";
  }
  InstanceLock after(name);
  EXPECT_TRUE(after.Acquire()) << "the name is free once its holder is gone";
}

TEST(DesktopInstanceLock, ANameHeldByAnotherProcessIsRefused) {
  const std::string name = TestLockName();
  int ready[2];
  int done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock held(name);
    const char ok = held.Acquire() ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    char c;
    (void)!read(done[0], &c, 1);
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  InstanceLock mine(name);
  EXPECT_FALSE(mine.Acquire());
  // The holder dies without any clean-up: the name is free at once.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(mine.Acquire());
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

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
