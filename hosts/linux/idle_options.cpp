/*
 * Parses the idle launcher's arguments and their TIME values, and turns the watching options back
 * into text. ParseIdleOptions walks the arguments once. --after and --lock-after go through
 * TakeTime, which reads the value and checks it with ParseIdleTime, and --lock sets a flag. Every
 * other argument must be one of the four actions, and at most one may appear. Only after the walk
 * does it check how the options combine, so their order on the command line does not matter.
 */
#include "hosts/linux/idle_options.h"

namespace noctiva {
namespace {

// The X server keeps its screen saver's time in 16 signed bits of seconds.
constexpr int kLongestTime = 9 * 3600;

}  // namespace

const char* const kIdleUsage =
    "usage: noctiva2-idle [--autostart] [--after TIME] [--lock [--lock-after GRACE]] | "
    "--no-autostart | --help | --version (TIME: 30s, 10m, 1h)";

std::optional<int> ParseIdleTime(const std::string& text, bool zero) {
  // Two to eight characters means one to seven digits before the unit letter, so the largest
  // number, 9999999h, still fits a long long before the range check.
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
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    number = number * 10 + (text[i] - '0');
  }
  // For instance "10m" gives 10 * 60 = 600, while "541m" gives 32460, over the limit; "0s" passes
  // only when zero is set.
  const long long seconds = number * unit;
  if (seconds < (zero ? 0 : 1) || seconds > kLongestTime) return std::nullopt;
  return static_cast<int>(seconds);
}

std::string WatchArguments(const IdleOptions& options) {
  // --after is always written, as "10m" when it was not given, while --lock-after appears only
  // when GRACE was given.
  std::string arguments = "--after " + options.afterText;
  if (options.lock) arguments += " --lock";
  if (!options.lockAfterText.empty()) arguments += " --lock-after " + options.lockAfterText;
  return arguments;
}

namespace {

// A time option ("--after TIME", "--after=TIME"): its seconds and its text, or
// false with `error` set. `index` moves past a value given apart.
bool TakeTime(const std::vector<std::string>& arguments, std::size_t& index, const char* name,
              const char* what, bool zero, bool& given, int& seconds, std::string& text,
              std::string& error) {
  const std::string& argument = arguments[index];
  std::string value;
  if (argument == name) {
    if (index + 1 == arguments.size()) {
      error = std::string(name) + " needs a " + what + ", as 30s, 10m or 1h";
      return false;
    }
    value = arguments[++index];
  } else {
    // The "name=value" form: the value starts after the name and its '=', so "--after=5m" gives
    // "5m".
    value = argument.substr(std::string(name).size() + 1);
  }
  // The repeat check comes after the value is taken, so a second --after is refused as given twice
  // whatever its value.
  if (given) {
    error = std::string(name) + " is given twice";
    return false;
  }
  const std::optional<int> parsed = ParseIdleTime(value, zero);
  if (!parsed) {
    error = "bad " + std::string(what) + " '" + value +
            "': give a whole number of seconds, minutes or hours from " + (zero ? "0s" : "1s") +
            " to 9h, as 30s, 10m or 1h";
    return false;
  }
  given = true;
  seconds = *parsed;
  text = value;
  return true;
}

// An exact match or the name followed by '=': "--after" does not catch "--lock-after", and
// "--lock=x" falls through to the unknown-argument error.
bool Names(const std::string& argument, const std::string& name) {
  return argument == name || argument.starts_with(name + "=");
}

}  // namespace

std::optional<IdleOptions> ParseIdleOptions(const std::vector<std::string>& arguments,
                                            std::string& error) {
  IdleOptions options;
  bool after = false;
  bool lockAfter = false;
  bool actionGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (Names(argument, "--after")) {
      if (!TakeTime(arguments, i, "--after", "TIME", false, after, options.afterSeconds,
                    options.afterText, error)) {
        return std::nullopt;
      }
      continue;
    }
    if (Names(argument, "--lock-after")) {
      if (!TakeTime(arguments, i, "--lock-after", "GRACE", true, lockAfter,
                    options.lockAfterSeconds, options.lockAfterText, error)) {
        return std::nullopt;
      }
      continue;
    }
    if (argument == "--lock") {
      options.lock = true;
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
    // Even the same action given twice is refused.
    if (actionGiven) {
      error = "give only one of --autostart, --no-autostart, --help and --version";
      return std::nullopt;
    }
    actionGiven = true;
    options.action = action;
  }
  const bool watching = options.action == IdleOptions::Action::watch ||
                        options.action == IdleOptions::Action::autostart;
  // When several time options stray, the message names the first given of --after, --lock and
  // --lock-after.
  if ((after || options.lock || lockAfter) && !watching) {
    error = std::string(after          ? "--after"
                        : options.lock ? "--lock"
                                       : "--lock-after") +
            " goes only with watching or --autostart";
    return std::nullopt;
  }
  if (lockAfter && !options.lock) {
    error = "--lock-after goes only with --lock";
    return std::nullopt;
  }
  return options;
}

}  // namespace noctiva
