# noctiva2-hack under the screen-saver daemon of Debian's xscreensaver package,
# run as an unprivileged user (it refuses to run display modes as root) with
# the display mode as its one program, started with --root: once activated, the
# screen shows the show's stage; a key unblanks it and the display mode is gone.
source "$(dirname "$0")/lib.sh"
: "${HACK:?path to noctiva2-hack}"

load_frames 120
start_xvfb 1024x768

# The daemon's user, and a copy of the display mode it can reach (the build
# tree may lie under folders only root can enter).
use_test_user
user=$TEST_USER
as_user=("${as_test_user[@]}")
daemon="$WORK/daemon"
mkdir -p "$daemon/home"
cp "$HACK" "$daemon/noctiva2-hack"
chmod 755 "$daemon" "$daemon/noctiva2-hack"
cat >"$daemon/home/.xscreensaver" <<CONFIG
timeout:	0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
mode:		one
selected:	0
programs:	"Noctiva 2"	$daemon/noctiva2-hack --root	\n
CONFIG
chown -R "$user" "$daemon/home"

run_as_user() { HOME="$daemon/home" "${as_user[@]}" "$@"; }
run_as_user xscreensaver -no-splash -verbose </dev/null >"$WORK/daemon.out" 2>&1 &
DAEMON_PID=$!
STARTED+=("$DAEMON_PID")
wait_until 60 run_as_user xscreensaver-command -version >/dev/null 2>&1 ||
  fail "the daemon did not start: $(cat "$WORK/daemon.out")"

hack_pid() { pgrep -f "^$daemon/noctiva2-hack" | head -n 1; }
run_as_user xscreensaver-command -activate >/dev/null 2>&1 || fail "the daemon did not activate"
wait_until 60 eval '[ -n "$(hack_pid)" ]' ||
  fail "the daemon ran no display mode: $(cat "$WORK/daemon.out")"
pid=$(hack_pid)
wait_for_frame "$pid" 640x480+384+144 ||
  fail "the screen never showed the stage: $(cat "$WORK/daemon.out")"
echo "the daemon's screen shows frame $MATCHED"

# Any key unblanks: the daemon ends the display mode. It ignores input in the
# first moments after it blanked, so keep pressing until it listens.
unblanked() {
  xdotool key shift
  sleep 0.5
  [ -z "$(hack_pid)" ]
}
wait_until 60 unblanked || fail "the display mode runs on after a key: $(cat "$WORK/daemon.out")"

# The daemon and whatever it started, by their ids.
for child in $(pgrep -P "$DAEMON_PID") "$DAEMON_PID"; do
  pkill -TERM -P "$child" 2>/dev/null || true
  kill -TERM "$child" 2>/dev/null || true
done
wait "$DAEMON_PID" 2>/dev/null || true
echo PASS
