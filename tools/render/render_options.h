// The command line of noctiva2-render.
#pragma once

#include <string>
#include <vector>

namespace noctiva {

struct RenderOptions {
  long long ticks = 362;
  int screenWidth = 640;
  int screenHeight = 480;
  bool trace = false;
  std::string pngDir;   // empty: no frames written
  std::string gifPath;  // empty: no animation written
  double gifScale = 1.0;
  long long gifEvery = 1;  // one frame of the animation for every this many ticks
  bool help = false;       // print the usage and end
  bool version = false;    // print the version and end
};

// Fills `options` from the arguments after the program's name. Returns an empty
// string when they are valid, otherwise a one-line message. `--help` and
// `--version` end the reading: what follows them is not looked at.
std::string ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options);

// The usage text that `--help` prints: every option, one line each.
const char* RenderUsage();

}  // namespace noctiva
