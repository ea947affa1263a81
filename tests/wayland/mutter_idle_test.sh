# The idle launcher on a headless mutter (GNOME's compositor), or on a
# headless gnome-shell (mutter inside GNOME's shell), through its idle monitor
# on the session bus (org.gnome.Mutter.IdleMonitor), as the compositor's user
# on the compositor's bus: no show before TIME, the show (the render tool's
# frames, one to one) after it; a key through the remote desktop ends it and
# the launcher goes on to the next spell; an idle inhibitor of the session
# manager (a stand-in owning org.gnome.SessionManager on the bus) holds it off
# until dropped.
#   bash mutter_idle_test.sh SAVER RENDER POINTER [mutter|gnome-shell]
PROGRAM=${4:-mutter}
case $PROGRAM in
  mutter | gnome-shell) ;;
  *) echo "no such compositor: $PROGRAM" >&2 && exit 1 ;;
esac
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/desktop_show.sh"
source "$(dirname "$0")/../window/idle_lib.sh"

use_mutter_session
load_frames 120
start_mutter "$PROGRAM"
# mutter makes its virtual devices at their first use.
press_key 42
move_pointer
# gnome-shell starts in its overview, which no window covers.
if [ "$PROGRAM" = gnome-shell ]; then close_start_overview; fi
IDLE_BUS=$(cat "$XDG_RUNTIME_DIR/bus-address")

# An input just before the launcher starts: its TIME counts from there.
from=$(now_us)
press_key 42
start_launcher --after 2s
no_show_for 1.5 "$from" || fail "a show started within 1.5 s of the last input"
from=$(now_us)
press_key 42
no_show_for 1.5 "$from" || fail "a show started within 1.5 s of the last input"
wait_for_show 60 "first spell"
first=$SHOW_PID
SAVER_PID=$SHOW_PID expect_first_frames "first spell" "$FIRST_SIZE"
echo "first spell: show $SHOW_PID on $PROGRAM"
press_key "$KEY_A"
wait_show_gone "$first" 30 "after a key"
launcher_alive || fail "the launcher ended with the show"
wait_for_show 60 "next spell"
[ "$SHOW_PID" != "$first" ] || fail "the same show twice"
SAVER_PID=$SHOW_PID expect_first_frames "next spell" "$FIRST_SIZE"

# The session manager's idle inhibitor holds the show off until dropped.
coproc SESSION_MANAGER {
  env -i PATH="$PATH" DBUS_SESSION_BUS_ADDRESS="$IDLE_BUS" "${as_idle_user[@]}" \
    /usr/bin/python3 "$(dirname "$0")/session_manager_standin.py" 2>"$WORK/standin.err"
}
STARTED+=("$SESSION_MANAGER_PID")
manager() {
  local answer=
  echo "$*" >&"${SESSION_MANAGER[1]}"
  read -r -t 30 answer <&"${SESSION_MANAGER[0]}" || true
  [ "$answer" = ok ] || fail "the session manager did not take '$*': $(cat "$WORK/standin.err")"
}
read -r -t 30 line <&"${SESSION_MANAGER[0]}" && [ "$line" = ready ] ||
  fail "the session manager stand-in did not start: $(cat "$WORK/standin.err")"
# Taken while the show plays, so that however slowly the test runs, no spell
# can end before it is in place.
manager inhibit 8
press_key "$KEY_A"
wait_show_gone "$SHOW_PID" 30 "next spell, after a key"
no_show_for 6 || fail "a show started while the session manager has an idle inhibitor"
manager uninhibit
wait_for_show 30 "after the inhibitor was dropped"
echo "session manager inhibitor: held off, show $SHOW_PID once dropped"

end_launcher_by_sigterm
stop_compositor
echo PASS
