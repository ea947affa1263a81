# The installed entries start the show as their daemons do, on a virtual X
# server: the xsecurelock saver with no arguments and the window in decimal in
# XSCREENSAVER_WINDOW, and the command of the .desktop entry that the MATE and
# Xfce screen savers run, with the window in hexadecimal. Each shows the stage
# and dies of SIGTERM, as the daemons stop their savers.
#   installed_savers_test.sh SAVER RENDER HACK BUILD_DIR
source "$(dirname "$0")/../window/lib.sh"
build=${4:?build folder}

prefix="$WORK/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
load_frames 120
start_xvfb 640x480
root=$(xwininfo -root | awk '/Window id:/ { print $4 }')

# Starts a command in the background with XSCREENSAVER_WINDOW=$1; checks the
# screen shows the stage and that it dies of SIGTERM (status 143 in the shell).
check_saver() {
  local name=$1 window=$2
  shift 2
  # Whatever the last saver drew stays on the root window: clear it, so that only
  # this saver's drawing can match a frame.
  xsetroot -solid black
  XSCREENSAVER_WINDOW=$window "$@" </dev/null 2>"$WORK/stderr" &
  local pid=$!
  STARTED+=("$pid")
  wait_for_frame "$pid" 640x480+0+0 || fail "$name: the screen never showed the stage"
  echo "$name: the screen shows frame $MATCHED"
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 143 ] || fail "$name: SIGTERM ended it with status $status: $(cat "$WORK/stderr")"
}

check_saver "xsecurelock's saver_noctiva2" "$((root))" "$prefix/libexec/xsecurelock/saver_noctiva2"
read -r -a command < <(sed -n 's/^Exec=//p' "$prefix/share/applications/screensavers/noctiva2-hack.desktop")
check_saver "the .desktop entry's command" "$root" "${command[@]}"
echo "installed savers: all checks passed"
