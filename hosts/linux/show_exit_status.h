// How `noctiva2 /s` ends, as the idle launcher reads it: 0 for the user's own
// input or an ending signal, 1 for an error, and kShowGaveWay when the show
// made way for another program (a lock screen took its input), after which
// the launcher waits for the user to be back before the next show.
#pragma once

namespace noctiva {

inline constexpr int kShowGaveWay = 3;

}  // namespace noctiva
