#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>

#include "hosts/linux/instance_lock.h"

namespace noctiva {
namespace {

namespace fs = std::filesystem;

std::string TestLockName() {
  return "noctiva2-test/" + std::to_string(getpid()) + "/" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// A runtime folder of the test's own, as a login session makes one: mode 0700.
class RuntimeDir {
 public:
  RuntimeDir() {
    char pattern[] = "/tmp/noctiva2-lock-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~RuntimeDir() { fs::remove_all(path_); }
  const char* path() const { return path_.c_str(); }
  int FileCount() const {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(path_)) ++count;
    return count;
  }

 private:
  std::string path_;
};

// Runs `body` in a child process that tells the parent when it is ready and
// then waits to be killed; returns the child's pid once it is ready.
template <typename Body>
pid_t HoldInChild(Body body) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    const char ok = body() ? 'y' : 'n';
    (void)!write(ready[1], &ok, 1);
    for (;;) pause();
  }
  close(ready[1]);
  char ok = 'n';
  const bool told = read(ready[0], &ok, 1) == 1 && ok == 'y';
  close(ready[0]);
  if (!told && child > 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
  }
  return child;
}

void KillChild(pid_t child) {
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

TEST(DesktopInstanceLock, FileNamesKeepDistinctNamesApart) {
  const struct {
    std::string name;
    std::string file;
  } cases[] = {
      {"noctiva2-saver/1000/:0", "noctiva2-saver%2F1000%2F:0.lock"},
      {"noctiva2-saver/1000/wayland/2049:77", "noctiva2-saver%2F1000%2Fwayland%2F2049:77.lock"},
      {"a%2Fb", "a%252Fb.lock"},
      {"a/b", "a%2Fb.lock"},
  };
  for (const auto& c : cases) EXPECT_EQ(InstanceLock::FileName(c.name), c.file) << c.name;
  EXPECT_LE(InstanceLock::FileName(std::string(400, '/')).size(), 255u);
}

// Whichever way each of two savers of one user finds its runtime folder, the
// second is refused while the first lives, and free once it is gone.
TEST(DesktopInstanceLock, OnlyOneHolderAtATimeAndFreedWithItsHolder) {
  RuntimeDir folder;
  const struct {
    const char* first;
    const char* second;
  } cases[] = {
      {folder.path(), folder.path()},
      {nullptr, nullptr},
      {folder.path(), nullptr},
      {nullptr, folder.path()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first ? "folder" : "none") + " then " +
                 (c.second ? "folder" : "none"));
    const std::string name = TestLockName();
    {
      InstanceLock first(name, c.first);
      ASSERT_TRUE(first.Acquire());
      EXPECT_TRUE(first.Acquire()) << "the holder asks again";
      InstanceLock second(name, c.second);
      EXPECT_FALSE(second.Acquire());
      InstanceLock other(name + "/other", c.second);
      EXPECT_TRUE(other.Acquire()) << "another name is another instance";
    }
    InstanceLock after(name, c.second);
    EXPECT_TRUE(after.Acquire()) << "the lock is free once its holder is gone";
  }
}

TEST(DesktopInstanceLock, ALockHeldByAKilledProcessIsFreeAtOnce) {
  RuntimeDir folder;
  for (const char* runtimeDir : {folder.path(), static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(runtimeDir ? "with a runtime folder" : "without");
    const std::string name = TestLockName();
    const pid_t child = HoldInChild([&] {
      // Held until the child is killed; nothing in the child ever frees it.
      return (new InstanceLock(name, runtimeDir))->Acquire();
    });
    ASSERT_GT(child, 0);
    InstanceLock mine(name, runtimeDir);
    EXPECT_FALSE(mine.Acquire());
    // The holder dies without any clean-up.
    KillChild(child);
    EXPECT_TRUE(mine.Acquire());
  }
}

// A runtime folder that is not only this user's is not used at all: no lock
// file is written there, and the name alone keeps the rule.
TEST(DesktopInstanceLock, ARuntimeFolderOthersCanEnterIsLeftAlone) {
  RuntimeDir folder;
  const std::string inside = std::string(folder.path()) + "/inside";
  const struct {
    std::string path;
    mode_t mode;
  } cases[] = {
      {inside, 0755},
      {inside, 0701},
      {inside, 0770},
      {"relative/folder", 0700},
      {inside + "/missing", 0700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " mode " + std::to_string(c.mode));
    fs::remove_all(inside);
    ASSERT_EQ(mkdir(inside.c_str(), 0700), 0);
    ASSERT_EQ(chmod(inside.c_str(), c.mode), 0);
    const std::string name = TestLockName();
    InstanceLock first(name, c.path.c_str());
    ASSERT_TRUE(first.Acquire());
    InstanceLock second(name, c.path.c_str());
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(fs::is_empty(inside)) << "a lock file was written where others can enter";
  }
  InstanceLock own(TestLockName(), folder.path());
  ASSERT_TRUE(own.Acquire());
  EXPECT_EQ(folder.FileCount(), 2) << "the folder of this user alone holds the lock file";
}

// Another account binds this user's abstract name first, listening or not: the
// saver starts all the same. Needs root, to be the other account.
TEST(DesktopInstanceLock, ANameBoundByAnotherUserDoesNotCount) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  for (const bool listens : {true, false}) {
    SCOPED_TRACE(listens ? "listening" : "bound only");
    const std::string name = TestLockName();
    const pid_t squatter = HoldInChild([&] {
      if (setgid(65534) != 0 || setuid(65534) != 0) return false;
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + 1, name.data(), name.size());
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
      return fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0 &&
             (!listens || listen(fd, 8) == 0);
    });
    ASSERT_GT(squatter, 0);
    RuntimeDir folder;
    for (const char* runtimeDir : {folder.path(), static_cast<const char*>(nullptr)}) {
      InstanceLock mine(name, runtimeDir);
      EXPECT_TRUE(mine.Acquire()) << "another user's socket kept the saver from starting";
      if (runtimeDir != nullptr) {
        InstanceLock second(name, runtimeDir);
        EXPECT_FALSE(second.Acquire()) << "the same user's second saver ran";
      }
    }
    KillChild(squatter);
  }
}

}  // namespace
}  // namespace noctiva
