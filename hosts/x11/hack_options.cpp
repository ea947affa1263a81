/*
 * Turns the daemon's arguments into HackOptions in one pass. Dashes are stripped, options needing
 * a value take the next argument, and numbers pass a strict strtol check. The first bad argument
 * stops the pass with a message, and a later target option replaces an earlier one.
 */
#include "hosts/x11/hack_options.h"

#include <cerrno>
#include <cstdlib>

namespace noctiva {
namespace {

// The option's name without its one or two leading dashes; empty for an argument
// that is no option.
std::string OptionName(const std::string& argument) {
  // A lone '-', '--' alone, or an argument with no leading dash gives an empty name, which matches
  // no option and is reported as unknown.
  if (argument.size() < 2 || argument[0] != '-') return {};
  return argument.substr(argument[1] == '-' ? 2 : 1);
}

std::optional<long> ParseNumber(const std::string& text, int base) {
  // strtol would skip a leading space and accept a sign, so those are refused first; '+5' gives
  // none.
  if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, base);
  // No digits, trailing text as in '12px', or a value beyond the range of long all give none.
  if (errno != 0 || end == text.c_str() || *end != '\0') return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::uint32_t> ParseWindowId(const std::string& text) {
  // Hex needs digits after the prefix: '0x1a' reads as 26, while '0x' alone is read as decimal and
  // fails at the 'x'.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::optional<long> value = ParseNumber(hex ? text.substr(2) : text, hex ? 16 : 10);
  // X ids have 29 bits.
  if (!value || *value <= 0 || *value > 0x1FFFFFFF) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

std::string ParseHackOptions(const std::vector<std::string>& arguments, HackOptions& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string name = OptionName(arguments[i]);
    // Takes the next argument as this option's value and advances `i` past it; false when the
    // option is the last argument.
    const auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) return false;
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (name == "root") {
      options.target = HackOptions::Target::root;
    } else if (name == "window") {
      options.target = HackOptions::Target::ownWindow;
    } else if (name == "window-id") {
      if (!value(text)) return "--window-id needs a window id";
      const std::optional<std::uint32_t> id = ParseWindowId(text);
      if (!id) return "'" + text + "' is not a window id (hex with 0x, or decimal)";
      options.target = HackOptions::Target::windowId;
      options.windowId = *id;
    } else if (name == "scale") {
      if (!value(text)) return "--scale needs a whole factor";
      const std::optional<long> scale = ParseNumber(text, 10);
      if (!scale || *scale < 1 || *scale > 64) return "'" + text + "' is not a scale from 1 to 64";
      options.scale = static_cast<int>(*scale);
    } else if (name == "visual") {
      // The value is consumed so it is not read as an argument of its own.
      if (!value(text)) return "--visual needs a visual";
    } else if (name == "install" || name == "mono") {
      // Accepted as the daemons pass them, and of no use here.
    } else if (name == "help" || name == "h") {
      options.help = true;
    } else if (name == "version") {
      options.version = true;
    } else {
      // Only the first 80 characters of the argument are echoed.
      return "unknown option '" + arguments[i].substr(0, 80) + "' (try --help)";
    }
  }
  // Help and version do not end the pass, so a bad argument after --help still returns an error.
  return {};
}

std::string HackUsage() {
  return "Usage: noctiva2-hack [OPTION]...\n"
         "Plays the Noctiva 2 show in a window, for screen-saver daemons.\n"
         "Options take one dash or two alike.\n"
         "\n"
         "  --root           draw on $XSCREENSAVER_WINDOW when set, else on the root window\n"
         "  --window         draw in a window of its own, which ends the show when closed\n"
         "                   (the default)\n"
         "  --window-id ID   draw on the existing window ID (hex with 0x, or decimal)\n"
         "  --scale N        enlarge the stage N times, at most as far as the window allows;\n"
         "                   1 draws it as it is in any window (default: the largest whole\n"
         "                   factor that fits, or reduced to fit a small window)\n"
         "  --visual V       accepted and ignored\n"
         "  --install        accepted and ignored\n"
         "  --mono           accepted and ignored\n"
         "  --help           show this text and end\n"
         "  --version        show the version and end\n";
}

}  // namespace noctiva
