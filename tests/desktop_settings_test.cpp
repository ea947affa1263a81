/*
 * Checks two parts of the settings window: the labels and lists of times it offers, and the
 * functions that find, start detached and end the user's launchers. The fixture copies /bin/sleep
 * under the launcher's name and points this process's WAYLAND_DISPLAY and XDG_RUNTIME_DIR at a
 * folder of its own. It then starts fakes with chosen environments. The tests expect
 * RunningLaunchers to report only a process whose session matches this one.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "hosts/linux_settings/launcher_processes.h"
#include "hosts/linux_settings/saver_settings.h"

namespace noctiva {
namespace {

using namespace std::chrono_literals;

// TimeLabel names hours, minutes and seconds, leaves out zero parts and uses the singular for one:
// 7322 is 2 hours 2 minutes 2 seconds. A zero with a second argument gives that text.
TEST(SettingsChoices, SayTheTimesAndKeepOneSetElsewhereInItsPlace) {
  const struct {
    int seconds;
    const char* label;
  } labels[] = {
      {1, "1 second"},  {90, "1 minute 30 seconds"}, {600, "10 minutes"},
      {3600, "1 hour"}, {5400, "1 hour 30 minutes"}, {7322, "2 hours 2 minutes 2 seconds"}};
  for (const auto& c : labels) EXPECT_EQ(TimeLabel(c.seconds), c.label) << c.seconds;
  EXPECT_EQ(TimeLabel(0, "At once"), "At once");

  std::vector<int> seconds;
  for (const TimeChoice& choice : StartTimes(600)) seconds.push_back(choice.seconds);
  EXPECT_EQ(seconds, (std::vector<int>{60, 120, 180, 300, 600, 900, 1200, 1800, 2700, 3600, 7200}));
  // A time from the command line joins the list where it belongs, once.
  seconds.clear();
  // 90 is not in the fixed list, so it is inserted between 60 and 120. 600 is already there, so
  // StartTimes(600) adds nothing.
  for (const TimeChoice& choice : StartTimes(90)) seconds.push_back(choice.seconds);
  EXPECT_EQ(seconds,
            (std::vector<int>{60, 90, 120, 180, 300, 600, 900, 1200, 1800, 2700, 3600, 7200}));
  EXPECT_EQ(StartTimes(9 * 3600).back().label, "9 hours");
  EXPECT_EQ(LockGraces(0).front().label, "At once");
}

// Fake launchers: a copy of `sleep` named noctiva2-idle, run with the
// environment given, so that they look like the user's launchers of one
// session or another.
class LauncherProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("noctiva2-settings-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    program_ = folder_ / "noctiva2-idle";
    std::filesystem::copy_file("/bin/sleep", program_);
    // DISPLAY is removed, so this session is described only by WAYLAND_DISPLAY and the runtime
    // folder "ours".
    setenv("WAYLAND_DISPLAY", "wayland-1", 1);
    setenv("XDG_RUNTIME_DIR", (folder_ / "ours").c_str(), 1);
    unsetenv("DISPLAY");
  }
  void TearDown() override {
    // Every child started is killed and reaped, so no fake launcher outlives its test.
    for (const pid_t pid : started_) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    std::filesystem::remove_all(folder_);
  }
  // A fake launcher in the runtime folder `runtime`, a child of the test's.
  pid_t Start(const std::string& runtime, const char* argument) {
    const std::string variable = "XDG_RUNTIME_DIR=" + (folder_ / runtime).string();
    const pid_t pid = fork();
    // In the child the launcher is exec'd with just these two variables as its whole environment.
    // _exit after a failed exec keeps the child from running the parent's test teardown.
    if (pid == 0) {
      char* const argv[] = {const_cast<char*>(program_.c_str()), const_cast<char*>(argument),
                            nullptr};
      char* const envp[] = {const_cast<char*>("WAYLAND_DISPLAY=wayland-1"),
                            const_cast<char*>(variable.c_str()), nullptr};
      execve(program_.c_str(), argv, envp);
      _exit(127);
    }
    started_.push_back(pid);
    return pid;
  }

  std::filesystem::path folder_;
  std::filesystem::path program_;
  std::vector<pid_t> started_;
};

TEST_F(LauncherProcesses, AreThoseOfThisSessionAloneAndEndOnRequest) {
  // The argument is sleep's count of seconds, long enough to outlast the test.
  const pid_t ours = Start("ours", "600");
  // Another session of the same user: the same socket name, another folder.
  Start("theirs", "601");
  std::vector<RunningLauncher> found;
  // Polls for up to 200 x 10 ms, because the fresh child may not yet show under the launcher's
  // name.
  for (int i = 0; i < 200 && found.empty(); ++i) {
    found = RunningLaunchers();
    if (found.empty()) std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].pid, ours);
  EXPECT_EQ(found[0].arguments, std::vector<std::string>{"600"});

  EXPECT_TRUE(EndProcess(ours, 5s));
  int status = 0;
  ASSERT_EQ(waitpid(ours, &status, 0), ours);
  // The parent reaps the launcher itself, which shows that EndProcess ended it with SIGTERM.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_TRUE(RunningLaunchers().empty());
}

TEST_F(LauncherProcesses, StartOutsideTheWindowOrSayWhyNot) {
  // Started detached, the launcher is nobody's child here.
  ASSERT_EQ(StartDetached(program_, {"602"}), "");
  std::vector<RunningLauncher> found;
  for (int i = 0; i < 200 && found.empty(); ++i) {
    found = RunningLaunchers();
    if (found.empty()) std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].arguments, std::vector<std::string>{"602"});
  // -1 from waitpid shows that the detached launcher is not this process's child.
  EXPECT_EQ(waitpid(found[0].pid, nullptr, WNOHANG), -1);
  EXPECT_TRUE(EndProcess(found[0].pid, 5s));

  // On failure StartDetached returns a message that carries the system's error text.
  const std::string why = StartDetached(folder_ / "missing", {});
  EXPECT_NE(why.find("No such file"), std::string::npos) << why;
}

}  // namespace
}  // namespace noctiva
