// Step tables: strings whose characters each encode one small signed value per
// tick. "@" is 0, "A" to "Z" count up from 1, "a" to "z" count down from -1.
#pragma once

#include <cstdint>
#include <string_view>

namespace noctiva {

// The value of the character at the 1-based `position` of `table`. Callers pass
// the current tick, which every scene keeps inside its tables; a position outside
// the table reads nothing and gives 0.
constexpr std::int32_t DecodeStep(std::string_view table, std::int32_t position) {
  if (position < 1 || static_cast<std::size_t>(position) > table.size()) return 0;
  const int c = static_cast<unsigned char>(table[position - 1]);
  return c < 97 ? c - 64 : 96 - c;
}

}  // namespace noctiva
