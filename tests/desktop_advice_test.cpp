/*
 * Checks the helpers that read the desktop's blanking times from gsettings output and a KDE power
 * file, spell a number of seconds, and tell from process command lines whether the session locks
 * when asked.
 */
#include "hosts/linux/desktop_advice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace noctiva {
namespace {

using namespace std::string_literals;

TEST(DesktopAdvice, ReadsTheDesktopsBlankingTimes) {
  EXPECT_EQ(GsettingsSeconds("uint32 300\n"), 300);
  EXPECT_EQ(GsettingsSeconds("uint32 0\n"), 0);
  // Output that is not a uint32 line, or no output at all, gives -1.
  EXPECT_EQ(GsettingsSeconds("No such schema \"org.gnome.desktop.session\"\n"), -1);
  EXPECT_EQ(GsettingsSeconds(""), -1);

  const std::string kde =
      "[AC]\nicon=battery-charging\n\n[AC][DPMSControl]\nidleTime=300\nlockBeforeTurnOff=0\n\n"
      "[Battery][DPMSControl]\nidleTime=120\n";
  // The 300 comes from the [AC][DPMSControl] group; the battery group's 120 is ignored.
  EXPECT_EQ(KdeScreenOffSeconds(kde), 300);
  // Only the mains profile counts, and only a whole positive number.
  EXPECT_EQ(KdeScreenOffSeconds("[Battery][DPMSControl]\nidleTime=120\n"), -1);
  EXPECT_EQ(KdeScreenOffSeconds("[AC][DPMSControl]\r\nidleTime=600\r\n"), 600);
  EXPECT_EQ(KdeScreenOffSeconds("[AC][DPMSControl]\nidleTime=soon\n"), -1);
  EXPECT_EQ(KdeScreenOffSeconds(""), -1);

  // In these cases 90 stays in seconds, while 300 and 7200 come out as whole minutes and hours.
  EXPECT_EQ(SpokenTime(90), "90s");
  EXPECT_EQ(SpokenTime(300), "5m");
  EXPECT_EQ(SpokenTime(7200), "2h");
  EXPECT_EQ(SpokenTime(0), "0s");
}

TEST(DesktopAdvice, TellsASessionThatLocksWhenAsked) {
  // Each entry is one process's command line with every argument NUL-terminated, so the s literals
  // keep their embedded NULs. A running i3lock on its own does not count as locking on request.
  const struct {
    std::vector<std::string> commandLines;
    bool locks;
  } cases[] = {
      {{"/usr/bin/gnome-shell\0"s}, true},
      {{"xss-lock\0--\0i3lock\0-n\0"s}, true},
      {{"/usr/bin/light-locker\0"s}, true},
      {{"swayidle\0-w\0timeout\0300\0swaylock -f\0lock\0swaylock -f\0"s}, true},
      // swayidle without a lock hook locks nothing when logind asks.
      {{"swayidle\0-w\0timeout\0300\0swaylock -f\0"s}, false},
      {{"/usr/bin/i3lock\0-n\0"s, "bash\0"s}, false},
      {{}, false},
      {{""s}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocksOnRequest(c.commandLines), c.locks) << ::testing::PrintToString(c.commandLines);
  }
}

}  // namespace
}  // namespace noctiva
