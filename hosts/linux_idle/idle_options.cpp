/*
 * Turns the launcher's arguments into IdleOptions. ParseIdleTime converts one TIME to seconds.
 * ParseIdleOptions walks the arguments, takes at most one --after and at most one action, then
 * rejects an --after paired with an action other than watching or autostart.
 */
#include "hosts/linux_idle/idle_options.h"

namespace noctiva {
namespace {

// The X server keeps its screen saver's time in 16 signed bits of seconds.
constexpr int kLongestTime = 9 * 3600;

}  // namespace

const char* const kIdleUsage =
    "usage: noctiva2-idle [--after TIME] | --autostart [--after TIME] | --no-autostart | "
    "--help | --version (TIME: 30s, 10m, 1h)";

std::optional<int> ParseIdleTime(const std::string& text) {
  // Two to eight characters means one unit letter after one to seven digits, so the number times
  // 3600 stays far inside long long.
  if (text.size() < 2 || text.size() > 8) return std::nullopt;
  int unit = 0;
  switch (text.back()) {
    case 's':
      unit = 1;
      break;
    case 'm':
      unit = 60;
      break;
    case 'h':
      unit = 3600;
      break;
    default:
      return std::nullopt;
  }
  long long number = 0;
  // Every character before the unit must be a digit: "10m" gives 10 × 60 = 600, while "+5s" and
  // "1.5h" fail.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    number = number * 10 + (text[i] - '0');
  }
  const long long seconds = number * unit;
  // "0s" gives 0 and fails; "9h" gives 32400, the longest allowed, while "541m" gives 32460 and
  // fails.
  if (seconds < 1 || seconds > kLongestTime) return std::nullopt;
  return static_cast<int>(seconds);
}

std::optional<IdleOptions> ParseIdleOptions(const std::vector<std::string>& arguments,
                                            std::string& error) {
  IdleOptions options;
  bool after = false;
  bool actionGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--after" || argument.starts_with("--after=")) {
      std::string value;
      if (argument == "--after") {
        if (i + 1 == arguments.size()) {
          error = "--after needs a TIME, as 30s, 10m or 1h";
          return std::nullopt;
        }
        // The next argument is taken as TIME whatever it is, so "--after --help" reports a bad
        // TIME.
        value = arguments[++i];
      } else {
        // "--after=" with nothing after it leaves an empty value, which ParseIdleTime rejects.
        value = argument.substr(8);
      }
      if (after) {
        error = "--after is given twice";
        return std::nullopt;
      }
      const std::optional<int> seconds = ParseIdleTime(value);
      if (!seconds) {
        error = "bad TIME '" + value +
                "': give a whole number of seconds, minutes or hours from 1s to 9h, "
                "as 30s, 10m or 1h";
        return std::nullopt;
      }
      after = true;
      options.afterSeconds = *seconds;
      // afterText keeps the spelling given, e.g. "60m" rather than "1h".
      options.afterText = value;
      continue;
    }
    IdleOptions::Action action;
    if (argument == "--autostart") {
      action = IdleOptions::Action::autostart;
    } else if (argument == "--no-autostart") {
      action = IdleOptions::Action::noAutostart;
    } else if (argument == "--help" || argument == "-h") {
      action = IdleOptions::Action::help;
    } else if (argument == "--version") {
      action = IdleOptions::Action::version;
    } else {
      error = "unknown argument '" + argument + "'; " + kIdleUsage;
      return std::nullopt;
    }
    if (actionGiven) {
      error = "give only one of --autostart, --no-autostart, --help and --version";
      return std::nullopt;
    }
    actionGiven = true;
    options.action = action;
  }
  // This check runs after the loop, so the order does not matter: "--version --after 1m" fails
  // here.
  if (after && options.action != IdleOptions::Action::watch &&
      options.action != IdleOptions::Action::autostart) {
    error = "--after goes only with watching or --autostart";
    return std::nullopt;
  }
  return options;
}

}  // namespace noctiva
