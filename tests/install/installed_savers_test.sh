# The installed entries start the show as their daemons do, on a virtual X
# server: the xsecurelock saver with no arguments and the window in decimal in
# XSCREENSAVER_WINDOW, and the command of the .desktop entry that the MATE and
# Xfce screen savers run, with the window in hexadecimal. Each shows the stage
# and dies of SIGTERM, as the daemons stop their savers. The installed
# noctiva2 /c shows the about dialog with the module of its own library folder;
# without a working module there, it says so in one line and ends with status
# 1, taking none from the current folder or LD_LIBRARY_PATH, while /s still
# shows the stage.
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

title="Noctivaスクリーンセーバー"
module=$(find "$prefix" -name noctiva2-dialog.so)
[ -n "$module" ] || fail "no dialog module installed under $prefix"
module=$(realpath "$module")
"$prefix/bin/noctiva2" /c </dev/null 2>"$WORK/stderr" &
pid=$!
STARTED+=("$pid")
wait_until 60 has_window "$title" || fail "the installed noctiva2 /c shows no dialog: $(cat "$WORK/stderr")"
grep -qF "$module" "/proc/$pid/maps" || fail "the installed dialog does not use $module"
kill -TERM "$pid"
wait "$pid" || true

# A copy of the module in the current folder and on LD_LIBRARY_PATH, which the
# program must not take.
mkdir "$WORK/elsewhere"
cp "$module" "$WORK/elsewhere/"
for case in missing "not a library"; do
  if [ "$case" = missing ]; then rm "$module"; else echo junk >"$module"; fi
  status=0
  (cd "$WORK/elsewhere" &&
    LD_LIBRARY_PATH="$WORK/elsewhere" timeout 30 "$prefix/bin/noctiva2" /c </dev/null 2>"$WORK/stderr") ||
    status=$?
  [ "$status" -eq 1 ] || fail "$case module: noctiva2 /c ended with status $status"
  one_line "$WORK/stderr" "^noctiva2: the about dialog cannot be shown: $module: " ||
    fail "$case module: noctiva2 /c wrote: $(cat "$WORK/stderr")"
  echo "$case module: $(cat "$WORK/stderr")"
  has_window "$title" && fail "$case module: a dialog window opened"
done
# The show needs no module.
xsetroot -solid black
"$prefix/bin/noctiva2" /s </dev/null 2>"$WORK/stderr" &
pid=$!
STARTED+=("$pid")
wait_for_frame "$pid" 640x480+0+0 || fail "without the dialog module, noctiva2 /s shows no stage"
kill -TERM "$pid"
wait "$pid" || true
echo "installed savers: all checks passed"
