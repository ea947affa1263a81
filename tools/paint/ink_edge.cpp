#include "tools/paint/ink_edge.h"

#include <algorithm>
#include <vector>

#include "tools/paint/noise.h"

namespace noctiva::paint {
namespace {

// 0 outside the figure, 1 on its outermost ring, 2 on the next, 3 deeper in.
std::vector<int> Depths(const Canvas& coverage) {
  int w = coverage.width, h = coverage.height;
  std::vector<int> depth(coverage.v.size(), 0);
  for (std::size_t i = 0; i < depth.size(); ++i) depth[i] = coverage.v[i] >= 0.5f ? 3 : 0;
  for (int ring = 1; ring <= 2; ++ring) {
    std::vector<int> next = depth;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (depth[i] != 3) continue;
        const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
          // The picture's border is where a part joins the next: no contour.
          if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
          if (depth[static_cast<std::size_t>(ny[k]) * w + nx[k]] < ring) {
            next[i] = ring;
            break;
          }
        }
      }
    }
    depth = std::move(next);
  }
  return depth;
}

}  // namespace

void InkTheEdge(Canvas& ink, const Canvas& coverage) {
  int w = ink.width, h = ink.height;
  std::vector<int> depth = Depths(coverage);
  double sum = 0.0;
  int count = 0;
  for (std::size_t i = 0; i < depth.size(); ++i)
    if (depth[i] == 3) sum += ink.v[i], ++count;
  float whole = count > 0 ? static_cast<float>(sum / count) : 0.8f;
  // The ink just inside each edge pixel: the mean over the deep pixels near it.
  constexpr int kReach = 3;
  Canvas before = ink;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * w + x;
      if (depth[i] == 0 || depth[i] == 3) continue;
      float near = 0.0f;
      int n = 0;
      for (int j = std::max(0, y - kReach); j <= std::min(h - 1, y + kReach); ++j)
        for (int k = std::max(0, x - kReach); k <= std::min(w - 1, x + kReach); ++k)
          if (depth[static_cast<std::size_t>(j) * w + k] == 3) near += before.At(k, j), ++n;
      float inside = n > 0 ? near / n : whole;
      // The brush's contour is uneven: a little more ink here, less there,
      // never lighter than the figure as a whole.
      float press = 0.03f + 0.1f * Hash(x, y, 5171u);
      float contour = std::min(1.0f, std::max(inside, whole) + press);
      float& d = ink.At(x, y);
      d = depth[i] == 1 ? std::max(d, contour) : std::max(d, (d + contour) * 0.5f);
    }
  }
}

}  // namespace noctiva::paint
