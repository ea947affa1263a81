#include "tools/paint/rle8.h"

namespace noctiva::paint {
namespace {

// Length of the run of equal bytes starting at row[i], at most 255.
int RunLength(std::span<const std::uint8_t> row, std::size_t i) {
  std::size_t j = i + 1;
  while (j < row.size() && row[j] == row[i] && j - i < 255) ++j;
  return static_cast<int>(j - i);
}

void EncodeRow(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& out) {
  std::size_t i = 0;
  while (i < row.size()) {
    int run = RunLength(row, i);
    if (run >= 2) {
      out.push_back(static_cast<std::uint8_t>(run));
      out.push_back(row[i]);
      i += run;
      continue;
    }
    // Gather literal bytes up to the next run of three or more, where an
    // encoded run pays for itself.
    std::size_t end = i;
    while (end < row.size() && end - i < 255) {
      if (end + 2 < row.size() && row[end] == row[end + 1] && row[end] == row[end + 2]) break;
      ++end;
    }
    std::size_t count = end - i;
    if (count < 3) {
      // The escape byte values 0..2 are taken, so short literals go as runs of one.
      for (std::size_t k = 0; k < count; ++k) {
        out.push_back(1);
        out.push_back(row[i + k]);
      }
    } else {
      out.push_back(0);
      out.push_back(static_cast<std::uint8_t>(count));
      out.insert(out.end(), row.begin() + i, row.begin() + end);
      if (count % 2 != 0) out.push_back(0);  // absolute runs end on a 16-bit boundary
    }
    i = end;
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeRle8(std::span<const std::uint8_t> pixels, int width, int height) {
  std::vector<std::uint8_t> out;
  for (int y = height - 1; y >= 0; --y) {
    EncodeRow(pixels.subspan(static_cast<std::size_t>(y) * width, width), out);
    out.push_back(0);
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(1);
  return out;
}

}  // namespace noctiva::paint
