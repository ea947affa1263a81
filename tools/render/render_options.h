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
  std::string pngDir;  // empty: no frames written
};

// Fills `options` from the arguments after the program's name. Returns an empty
// string when they are valid, otherwise a one-line message.
std::string ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options);

}  // namespace noctiva
