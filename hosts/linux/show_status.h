// How the show's process ends, for whoever started it (the idle launcher):
// 0 on the user's own input, 1 on an error, and this when it gave way to a
// lock screen or another program that took its keyboard, with nobody back.
#pragma once

namespace noctiva {

inline constexpr int kShowGaveWay = 3;

}  // namespace noctiva
