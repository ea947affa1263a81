# Helpers for the Wayland tests: a private headless sway, cage or KWin, run as
# an unprivileged user (sway refuses to run as root) in a runtime folder of its
# own, with a virtual pointer so that sway's seat has one, and screenshots
# taken with grim (or KWin's own screenshot service). Builds on the real-window tests' helpers (fail, waits with a
# deadline, the saver's start and end, the renderer's frames).
#   bash TEST.sh SAVER RENDER POINTER
POINTER=${3:?path to noctiva2-test-pointer}
set -- "$1" "$2"
source "$(dirname "${BASH_SOURCE[0]}")/../window/lib.sh"

# The compositor's user, and how to run a command as that user.
COMPOSITOR_USER=$(id -un)
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  COMPOSITOR_USER=noctiva2-test
  id -u "$COMPOSITOR_USER" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$COMPOSITOR_USER" ||
    id -u "$COMPOSITOR_USER" >/dev/null 2>&1 || fail "cannot make the user $COMPOSITOR_USER"
  as_user=(setpriv "--reuid=$COMPOSITOR_USER" "--regid=$(id -g "$COMPOSITOR_USER")" --init-groups --)
fi
chmod 711 "$WORK"
COMPOSITOR_PID=
KWIN_PID=
POINTER_PID=
# Nothing of the caller's session: the saver must find the test's compositor or none.
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK WAYLAND_SOCKET
RUNS=0

# A fresh runtime folder for the next compositor, owned by its user.
new_runtime_dir() {
  RUNS=$((RUNS + 1))
  export XDG_RUNTIME_DIR="$WORK/run$RUNS"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  chown "$COMPOSITOR_USER" "$XDG_RUNTIME_DIR"
}

wayland_socket() { ls "$XDG_RUNTIME_DIR" 2>/dev/null | grep -E '^wayland-[0-9]+$' | head -n 1; }
sway_socket() { ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1; }

# Environment of the headless compositors: no GPU, no input devices, no X.
compositor_env=(env -i PATH="$PATH" HOME="$WORK" WLR_BACKENDS=headless WLR_RENDERER=pixman
  WLR_LIBINPUT_NO_DEVICES=1)

# Starts a headless sway whose one output has the given size (e.g. 1024x768),
# with any further lines of configuration; exports WAYLAND_DISPLAY and SWAYSOCK.
start_sway() {
  local size=$1 extra=${2:-}
  stop_compositor
  new_runtime_dir
  local config="$WORK/sway$RUNS.conf"
  printf 'xwayland disable\noutput HEADLESS-1 mode --custom %s\n%s\n' "$size" "$extra" >"$config"
  chmod 644 "$config"
  "${compositor_env[@]}" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" "${as_user[@]}" sway -c "$config" \
    </dev/null >"$WORK/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  STARTED+=("$COMPOSITOR_PID")
  wait_until 60 eval '[ -n "$(wayland_socket)" ] && [ -n "$(sway_socket)" ]' ||
    fail "sway did not start: $(tail -n 5 "$WORK/compositor.log")"
  export WAYLAND_DISPLAY SWAYSOCK
  WAYLAND_DISPLAY=$(wayland_socket)
  SWAYSOCK=$(sway_socket)
  wait_until 60 swaymsg -t get_outputs >/dev/null 2>&1 || fail "sway does not answer"
  start_pointer
}

# Starts a headless cage (full-screen toplevels only, no layer-shell, no
# virtual pointer) whose output has its default size, running `sleep` so that
# it stays.
start_cage() {
  stop_compositor
  new_runtime_dir
  "${compositor_env[@]}" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" "${as_user[@]}" cage -- sleep 600 \
    </dev/null >"$WORK/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  STARTED+=("$COMPOSITOR_PID")
  wait_until 60 eval '[ -n "$(wayland_socket)" ]' ||
    fail "cage did not start: $(tail -n 5 "$WORK/compositor.log")"
  export WAYLAND_DISPLAY
  WAYLAND_DISPLAY=$(wayland_socket)
  unset SWAYSOCK
}

# Starts a headless KWin whose one output shows SIZE (e.g. 1024x768) surface
# units at the scale SCALE (e.g. 1.5), under a session bus of its own (for its
# screenshots, which it gives without asking with
# KWIN_SCREENSHOT_NO_PERMISSION_CHECKS). It runs from a plain copy of its
# binary: the installed one carries a file capability that a container may
# refuse to execute. Exports WAYLAND_DISPLAY; KWIN_BUS is the bus's address.
start_kwin() {
  local size=$1 scale=$2
  stop_compositor
  new_runtime_dir
  if [ ! -x "$WORK/kwin_wayland" ]; then
    cp /usr/bin/kwin_wayland "$WORK/kwin_wayland"
    chmod 755 "$WORK/kwin_wayland"
    mkdir -m 700 "$WORK/kwin-home"
    chown "$COMPOSITOR_USER" "$WORK/kwin-home"
  fi
  # Inside the session: the bus's address and KWin's own process id, told.
  cat >"$WORK/kwin.sh" <<'SCRIPT'
echo "$DBUS_SESSION_BUS_ADDRESS" >"$XDG_RUNTIME_DIR/bus-address"
echo $$ >"$XDG_RUNTIME_DIR/kwin.pid"
exec "$1/kwin_wayland" --virtual --width "$2" --height "$3" --scale "$4"
SCRIPT
  chmod 644 "$WORK/kwin.sh"
  env -i PATH="$PATH" HOME="$WORK/kwin-home" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
    KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 "${as_user[@]}" \
    dbus-run-session -- bash "$WORK/kwin.sh" "$WORK" "${size%x*}" "${size#*x}" "$scale" \
    </dev/null >"$WORK/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  STARTED+=("$COMPOSITOR_PID")
  wait_until 60 eval '[ -s "$XDG_RUNTIME_DIR/kwin.pid" ] && [ -n "$(wayland_socket)" ]' ||
    fail "KWin did not start: $(tail -n 5 "$WORK/compositor.log")"
  KWIN_PID=$(cat "$XDG_RUNTIME_DIR/kwin.pid")
  STARTED+=("$KWIN_PID")
  KWIN_BUS=$(cat "$XDG_RUNTIME_DIR/bus-address")
  export WAYLAND_DISPLAY
  WAYLAND_DISPLAY=$(wayland_socket)
  unset SWAYSOCK
}

# KWin's output OUTPUT (Virtual-0 for the first) in device pixels, as a PNG file.
kwin_shot() {
  env -i PATH="$PATH" DBUS_SESSION_BUS_ADDRESS="$KWIN_BUS" "${as_user[@]}" /usr/bin/python3 \
    "$(dirname "${BASH_SOURCE[0]}")/kwin_screenshot.py" "$1" >"$WORK/kwin_shot.ppm" \
    2>"$WORK/kwin_shot.err" && convert "$WORK/kwin_shot.ppm" "png:$2"
}

# The virtual pointer, kept until the compositor ends; "wheel" lines go to it
# through POINTER_IN.
start_pointer() {
  rm -f "$WORK/pointer.in"
  mkfifo "$WORK/pointer.in"
  "$POINTER" <"$WORK/pointer.in" >"$WORK/pointer.out" 2>&1 &
  POINTER_PID=$!
  STARTED+=("$POINTER_PID")
  exec {POINTER_IN}>"$WORK/pointer.in"
  wait_until 30 grep -q ready "$WORK/pointer.out" ||
    fail "no virtual pointer: $(cat "$WORK/pointer.out")"
}

stop_compositor() {
  if [ -n "$POINTER_PID" ]; then
    exec {POINTER_IN}>&-
    kill "$POINTER_PID" 2>/dev/null || true
    wait "$POINTER_PID" 2>/dev/null || true
    POINTER_PID=
  fi
  if [ -n "$KWIN_PID" ]; then
    # KWin itself: the session around it then ends its bus and goes.
    kill "$KWIN_PID" 2>/dev/null || true
    wait_until 30 is_gone "$COMPOSITOR_PID" || true
    KWIN_PID=
  fi
  if [ -n "$COMPOSITOR_PID" ]; then
    kill "$COMPOSITOR_PID" 2>/dev/null || true
    wait "$COMPOSITOR_PID" 2>/dev/null || true
    COMPOSITOR_PID=
  fi
}

# The compositor's outputs, as the screenshots show them: all of them, or one.
screenshot() { grim "$1" 2>/dev/null; }
output_shot() { grim -o "$1" "$2" 2>/dev/null; }

# True when the whole image is black.
all_black() { [ "$(convert "$1" -format '%[fx:maxima]' info:)" = 0 ]; }
# True when the output shows only black now.
output_black() {
  output_shot "$1" "$WORK/output.png" && all_black "$WORK/output.png"
}

# Waits for the running saver's stage to show one of the show's first frames,
# one stage pixel to one device pixel, at the right edge where the first scene
# plays, on a screenshot of `pixels` (WxH) black everywhere else; `what` names
# the case in failures.
expect_first_frames() {
  local what=$1 pixels=$2 width height stage_x stage_y
  width=${pixels%x*} height=${pixels#*x}
  stage_x=$((width - 640)) stage_y=$(((height - 480) / 2))
  wait_for_frame "$SAVER_PID" "640x480+$stage_x+$stage_y" ||
    fail "$what: the stage never showed one of the first 120 frames one to one ($(cat "$WORK/saver.err"))"
  [ "$(identify -format '%wx%h' "$WORK/shot.png")" = "$pixels" ] ||
    fail "$what: the screenshot is not $pixels"
  black_outside "$WORK/shot.png" "$stage_x" "$stage_y" 640 480 ||
    fail "$what: the output is not black outside the stage (frame $MATCHED)"
  echo "$what: stage shows frame $MATCHED at $stage_x,$stage_y"
}

# Ends the running saver with SIGTERM and checks that it ended cleanly and
# said nothing.
end_saver_quietly() {
  local what=$1
  kill -TERM "$SAVER_PID"
  expect_exit "$SAVER_PID" 30 "$what: SIGTERM"
  [ -s "$WORK/saver.err" ] && fail "$what: the saver wrote $(cat "$WORK/saver.err")"
  return 0
}
