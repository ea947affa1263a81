// The tick handler of Timer1.
#pragma once

namespace noctiva {

class Bgform;

// One tick: clear the stage, run the script of the scene that `scene` names at
// the tick's start (exactly one, even when it changes `scene`), present the
// stage, then advance `tick`.
void RunTick(Bgform& form);

}  // namespace noctiva
