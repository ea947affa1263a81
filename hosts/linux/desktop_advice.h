// What the launcher tells its user, once at start and at --autostart, about
// the desktop around it: a desktop that blanks or powers down the screen
// before TIME hides the show (GNOME's Screen Blank, org.gnome.desktop.session
// idle-delay; KDE Plasma's Screen Energy Saving), and, with --lock, a session
// in which nothing locks the screen when logind asks.
#pragma once

#include <string>
#include <vector>

#include "hosts/linux/idle_options.h"

namespace noctiva {

struct Advice {
  enum class Kind {
    blanksFirst,  // the desktop blanks or powers down the screen before TIME
    noLocker,     // with --lock: nothing in the session locks when logind asks
  };
  Kind kind;
  std::string desktop;  // blanksFirst: "GNOME", "KDE Plasma"
  long seconds = 0;     // blanksFirst: when the desktop blanks
  std::string line;     // the whole advice in one line, without the program's name
};

std::vector<Advice> DesktopAdvice(const IdleOptions& options);

// "90s", "5m", "1h" for a number of seconds, as the launcher's options take them.
std::string SpokenTime(long seconds);

// Seconds in a line "uint32 300", as gsettings prints an unsigned value; -1
// when it is not one.
long GsettingsSeconds(const std::string& printed);

// Seconds of KDE's [AC][DPMSControl] idleTime in a powermanagementprofilesrc
// file's text; -1 when it has none.
long KdeScreenOffSeconds(const std::string& text);

// True when one of these command lines (a process's arguments, NUL-separated
// as /proc gives them) is a program that locks the screen when logind asks.
bool LocksOnRequest(const std::vector<std::string>& commandLines);

}  // namespace noctiva
