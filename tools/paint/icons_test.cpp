// The two window icons as a person sees them at 1x: 32 x 32 in the standard
// colours, no pixel standing alone in its colour (nothing that reads as dirt),
// and the face's features as dark holes enclosed by the head, not notches
// open to the background.
#include "tools/paint/icons.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using noctiva::paint::kIconSize;

int failures = 0;
void Fail(const std::string& what) {
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  ++failures;
}

int At(const std::vector<std::uint8_t>& px, int x, int y) {
  return px[static_cast<std::size_t>(y) * kIconSize + x];
}

int StrayPixels(const std::vector<std::uint8_t>& px) {
  int strays = 0;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      bool joined = false;
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k)
        joined |= nx[k] >= 0 && ny[k] >= 0 && nx[k] < kIconSize && ny[k] < kIconSize &&
                  At(px, nx[k], ny[k]) == At(px, x, y);
      strays += !joined;
    }
  }
  return strays;
}

// Black regions of at least `min_size` pixels that do not reach the border.
int EnclosedDarkHoles(const std::vector<std::uint8_t>& px, int min_size) {
  std::vector<int> seen(px.size(), 0);
  int holes = 0;
  for (int y0 = 0; y0 < kIconSize; ++y0) {
    for (int x0 = 0; x0 < kIconSize; ++x0) {
      if (At(px, x0, y0) != 0 || seen[y0 * kIconSize + x0]) continue;
      int size = 0;
      bool border = false;
      std::vector<std::pair<int, int>> todo = {{x0, y0}};
      seen[y0 * kIconSize + x0] = 1;
      while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        ++size;
        border |= x == 0 || y == 0 || x == kIconSize - 1 || y == kIconSize - 1;
        const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
          if (nx[k] < 0 || ny[k] < 0 || nx[k] >= kIconSize || ny[k] >= kIconSize) continue;
          int& s = seen[ny[k] * kIconSize + nx[k]];
          if (s || At(px, nx[k], ny[k]) != 0) continue;
          s = 1;
          todo.push_back({nx[k], ny[k]});
        }
      }
      holes += !border && size >= min_size;
    }
  }
  return holes;
}

}  // namespace

int main() {
  struct Case {
    const char* name;
    std::function<std::vector<std::uint8_t>()> paint;
    int features;  // eye and maw; two sockets, the nose and the mouth
  };
  const Case cases[] = {{"app", noctiva::paint::PaintAppIcon, 2},
                        {"bgform", noctiva::paint::PaintBackgroundIcon, 4}};
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> px = c.paint();
    std::string name = c.name;
    if (px.size() != static_cast<std::size_t>(kIconSize * kIconSize)) {
      Fail(name + ": not 32 x 32");
      continue;
    }
    for (std::uint8_t p : px)
      if (p > 15) {
        Fail(name + ": entry outside the sixteen standard colours");
        break;
      }
    if (int strays = StrayPixels(px); strays != 0)
      Fail(name + ": " + std::to_string(strays) + " pixels alone in their colour");
    if (int holes = EnclosedDarkHoles(px, 4); holes < c.features)
      Fail(name + ": " + std::to_string(holes) + " dark features inside the face, not " +
           std::to_string(c.features));
  }
  return failures == 0 ? 0 : 1;
}
