/*
 * Parses the noctiva2-render command line into RenderOptions and holds its usage text.
 * ParseRenderOptions reads the arguments in order: --help and --version end the reading at once,
 * --trace stands alone, and the six valued options each take the next argument and check it
 * against a range. The first bad argument ends the reading with a message, so options may be
 * partly filled then. A repeated option overwrites the earlier value, and a final check refuses
 * --scale or --every without --gif.
 */
#include "tools/render/render_options.h"

#include <charconv>

namespace noctiva {
namespace {

constexpr int kMaxScreenSide = 16384;
constexpr double kMinGifScale = 0.01;
constexpr double kMaxGifScale = 4.0;
// A GIF frame is held at most 65535 hundredths of a second; a frame every N
// ticks is held N x 15 of them.
constexpr long long kMaxGifEvery = 65535 / 15;

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  // Signs are refused up front, since from_chars would take a leading '-' and reject '+'.
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used, so "12x" is refused, and a value out of the type's range gives an
  // error and is refused too.
  return error == std::errc() && end == text.data() + text.size();
}

// Every option that takes the next argument as its value; any other argument that is not --trace,
// --help or --version is unknown.
bool TakesValue(const std::string& arg) {
  return arg == "--ticks" || arg == "--screen" || arg == "--png" || arg == "--gif" ||
         arg == "--scale" || arg == "--every";
}

}  // namespace

const char* RenderUsage() {
  return "Usage: noctiva2-render [OPTION]...\n"
         "Plays the Noctiva 2 show without a display and writes down what it draws.\n"
         "\n"
         "  --ticks N      play N ticks of 150 ms (default 362, one loop of the show)\n"
         "  --screen WxH   the screen size the show draws for (default 640x480)\n"
         "  --trace        print what every tick draws on standard output\n"
         "  --png DIR      write the stage of every tick as DIR/frame-000001.png and so on\n"
         "  --gif FILE     write the stage as an animated GIF in 256 greys, 150 ms a tick\n"
         "  --scale F      size the GIF's frames by F, from 0.01 to 4 (default 1)\n"
         "  --every N      put every Nth tick into the GIF, each held N x 150 ms (default 1)\n"
         "  --help         print this help and end\n"
         "  --version      print the version and end\n";
}

std::string ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options) {
  // Set only when --scale or --every was given, since their default values cannot show this.
  bool scaleOrEvery = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Returns with success whatever follows, so "--version --bogus" is accepted.
    if (arg == "--help" || arg == "--version") {
      (arg == "--help" ? options.help : options.version) = true;
      return {};
    }
    if (arg == "--trace") {
      options.trace = true;
      continue;
    }
    if (!TakesValue(arg)) return "unknown option '" + arg + "' (see --help)";
    // The next argument is taken as the value even if it starts with "--": "--png --trace" names a
    // folder "--trace".
    if (i + 1 >= args.size()) return arg + " needs a value";
    const std::string& value = args[++i];
    if (arg == "--ticks") {
      if (!ParseNumber(value, options.ticks) || options.ticks <= 0) {
        return "--ticks needs a positive whole number, not '" + value + "'";
      }
    } else if (arg == "--screen") {
      // Splits at the first 'x': "640x480" gives 640 and 480, while "640x480x2" fails because
      // "480x2" is not wholly a number.
      const std::size_t x = value.find('x');
      int width = 0, height = 0;
      if (x == std::string::npos || !ParseNumber(std::string_view(value).substr(0, x), width) ||
          !ParseNumber(std::string_view(value).substr(x + 1), height) || width <= 0 ||
          height <= 0 || width > kMaxScreenSide || height > kMaxScreenSide) {
        return "--screen needs WIDTHxHEIGHT with sides from 1 to 16384, not '" + value + "'";
      }
      options.screenWidth = width;
      options.screenHeight = height;
    } else if (arg == "--png") {
      if (value.empty()) return "--png needs a folder";
      options.pngDir = value;
    } else if (arg == "--gif") {
      if (value.empty()) return "--gif needs a file name";
      options.gifPath = value;
    } else if (arg == "--scale") {
      // Compared as "not inside" so that a NaN is refused too.
      if (!ParseNumber(value, options.gifScale) ||
          !(options.gifScale >= kMinGifScale && options.gifScale <= kMaxGifScale)) {
        return "--scale needs a number from 0.01 to 4, not '" + value + "'";
      }
      scaleOrEvery = true;
    } else {
      // Only --every reaches this branch, as TakesValue admits no other option.
      if (!ParseNumber(value, options.gifEvery) || options.gifEvery <= 0 ||
          options.gifEvery > kMaxGifEvery) {
        return "--every needs a whole number from 1 to 4369, not '" + value + "'";
      }
      scaleOrEvery = true;
    }
  }
  // Checked after the loop, so "--scale 2 --gif a.gif" passes in any order.
  if (scaleOrEvery && options.gifPath.empty()) return "--scale and --every go with --gif";
  return {};
}

}  // namespace noctiva
