#include "tools/render/render_options.h"

#include <charconv>

namespace noctiva {
namespace {

constexpr int kMaxScreenSide = 16384;

template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takesValue = arg == "--ticks" || arg == "--screen" || arg == "--png";
    if (arg == "--trace") {
      options.trace = true;
      continue;
    }
    if (!takesValue) return "unknown option '" + arg + "'";
    if (i + 1 >= args.size()) return arg + " needs a value";
    const std::string& value = args[++i];
    if (arg == "--ticks") {
      if (!ParseNumber(value, options.ticks) || options.ticks <= 0) {
        return "--ticks needs a positive whole number, not '" + value + "'";
      }
    } else if (arg == "--screen") {
      const std::size_t x = value.find('x');
      int width = 0, height = 0;
      if (x == std::string::npos || !ParseNumber(std::string_view(value).substr(0, x), width) ||
          !ParseNumber(std::string_view(value).substr(x + 1), height) || width <= 0 ||
          height <= 0 || width > kMaxScreenSide || height > kMaxScreenSide) {
        return "--screen needs WIDTHxHEIGHT with sides from 1 to 16384, not '" + value + "'";
      }
      options.screenWidth = width;
      options.screenHeight = height;
    } else {
      if (value.empty()) return "--png needs a folder";
      options.pngDir = value;
    }
  }
  return {};
}

}  // namespace noctiva
