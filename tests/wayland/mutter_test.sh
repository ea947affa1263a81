# The show on a headless mutter (GNOME's compositor, no shell) with two
# virtual monitors: both black, the stage on the first exactly as the renderer
# draws it, the pointer hidden; two motions leave it running, the third ends
# it, so do a key and a button; the about dialog shows and Enter ends it.
# Screenshots through mutter's screen cast (PipeWire), input through its
# remote desktop.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/desktop_show.sh"

use_mutter_session

start_mutter mutter
# mutter makes its virtual devices at their first use: a shift and a motion,
# which also take the pointer off the corner.
press_key 42
move_pointer
check_show mutter
check_dialog mutter
stop_compositor
echo PASS
