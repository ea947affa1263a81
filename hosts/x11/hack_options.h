// The command line of `noctiva2-hack`, the display mode that screen-saver
// daemons start: options take one dash or two alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace noctiva {

struct HackOptions {
  enum class Target { ownWindow, root, windowId };
  Target target = Target::ownWindow;
  std::uint32_t windowId = 0;
  int scale = 0;  // 0: the window's size decides
  bool help = false;
  bool version = false;
};

// Reads the arguments after the program's name. Returns an empty string, or
// what is wrong (one line).
std::string ParseHackOptions(const std::vector<std::string>& arguments, HackOptions& options);

// A window id as daemons pass it: hex with 0x, or decimal; none for anything
// else, 0 included.
std::optional<std::uint32_t> ParseWindowId(const std::string& text);

// The usage text, every option on a line of its own.
std::string HackUsage();

}  // namespace noctiva
