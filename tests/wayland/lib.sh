# Helpers for the Wayland tests: a private headless sway, cage, KWin, mutter or
# gnome-shell, run as an unprivileged user (sway refuses to run as root) in a
# runtime folder of its own, with a virtual pointer so that sway's seat has one,
# and screenshots taken with grim (or KWin's screenshot service, or mutter's
# screen cast); input on KWin and mutter through their own services. Builds on
# the real-window tests' helpers (fail, waits with a deadline, the saver's
# start and end, the renderer's frames).
#   FAKE_INPUT: path to noctiva2-test-fake-input (KWin's input), when used
#   bash TEST.sh SAVER RENDER POINTER
POINTER=${3:?path to noctiva2-test-pointer}
set -- "$1" "$2"
source "$(dirname "${BASH_SOURCE[0]}")/../window/lib.sh"

# The compositor's user, and how to run a command as that user.
use_test_user
COMPOSITOR_USER=$TEST_USER
as_user=("${as_test_user[@]}")
COMPOSITOR_PID=
KWIN_PID=
FAKE_INPUT_ID=
MUTTER_PID=
MUTTER_SESSION_ID=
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

# Starts a headless KWin with COUNT outputs (one unless given), each showing
# SIZE (e.g. 1024x768) surface units at the scale SCALE (e.g. 1.5), under a
# session bus of its own (for its screenshots, which it gives without asking
# with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS; its fake input, for
# start_fake_input, likewise with KWIN_WAYLAND_NO_PERMISSION_CHECKS). It runs
# from a plain copy of its binary: the installed one carries a file capability
# that a container may refuse to execute.
# Exports WAYLAND_DISPLAY; KWIN_BUS is the bus's address.
start_kwin() {
  local size=$1 scale=$2 count=${3:-1}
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
exec "$1/kwin_wayland" --virtual --width "$2" --height "$3" --scale "$4" --output-count "$5" \
  --no-lockscreen --no-global-shortcuts --no-kactivities
SCRIPT
  chmod 644 "$WORK/kwin.sh"
  env -i PATH="$PATH" HOME="$WORK/kwin-home" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
    KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "${as_user[@]}" \
    dbus-run-session -- bash "$WORK/kwin.sh" "$WORK" "${size%x*}" "${size#*x}" "$scale" "$count" \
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

# KWin's output OUTPUT (Virtual-0 for the first) in device pixels, as a PNG
# file; the pointer drawn in too when the third argument is "cursor".
kwin_shot() {
  env -i PATH="$PATH" DBUS_SESSION_BUS_ADDRESS="$KWIN_BUS" "${as_user[@]}" /usr/bin/python3 \
    "$(dirname "${BASH_SOURCE[0]}")/kwin_screenshot.py" "$1" ${3:-} >"$WORK/kwin_shot.ppm" \
    2>"$WORK/kwin_shot.err" && convert "$WORK/kwin_shot.ppm" "png:$2"
}

# Starts a headless mutter, or gnome-shell when PROGRAM is gnome-shell, with
# two virtual monitors (Meta-0 1920x1080, Meta-1 1280x720), under a session
# bus of its own with PipeWire for its screen casts; gnome-shell also gets a
# private system bus with a mock logind. Then starts the session driver
# (mutter_session.py), through which mutter_do sends screenshots and input.
# Exports WAYLAND_DISPLAY. A compositor that never answers the driver's first
# call (gnome-shell on a loaded machine, now and then) is ended and started
# once more.
start_mutter() {
  start_mutter_once "$1" && return 0
  local why=$MUTTER_START_ERROR
  echo "$1 did not answer, started again: $why" >&2
  tail -n 20 "$WORK/compositor.log" >&2 || true
  start_mutter_once "$1" || fail "$MUTTER_START_ERROR"
}
start_mutter_once() {
  local program=$1
  stop_compositor
  new_runtime_dir
  if [ ! -d "$WORK/gnome-home" ]; then
    mkdir -m 700 "$WORK/gnome-home"
    chown "$COMPOSITOR_USER" "$WORK/gnome-home"
  fi
  # Inside the session: each helper's process id, the bus's address, then
  # the compositor (not exec'd: the helpers stay this shell's children).
  cat >"$WORK/mutter.sh" <<'SCRIPT'
run="$XDG_RUNTIME_DIR"
echo "$DBUS_SESSION_BUS_ADDRESS" >"$run/bus-address"
wait_for() { for _ in $(seq 300); do [ -e "$1" ] && return 0; sleep 0.1; done; return 1; }
pipewire >"$run/pipewire.log" 2>&1 &
echo $! >>"$run/pids"
wait_for "$run/pipewire-0"
wireplumber >"$run/wireplumber.log" 2>&1 &
echo $! >>"$run/pids"
flags=(--wayland --headless --no-x11 --wayland-display=wayland-1
  --virtual-monitor 1920x1080 --virtual-monitor 1280x720)
if [ "$1" = gnome-shell ]; then
  dbus-daemon --config-file=/usr/share/dbus-1/session.conf --address="unix:path=$run/system-bus" \
    --nofork >"$run/system-bus.log" 2>&1 &
  echo $! >>"$run/pids"
  wait_for "$run/system-bus"
  export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$run/system-bus"
  /usr/bin/python3 -m dbusmock --system --template logind >"$run/logind.log" 2>&1 &
  echo $! >>"$run/pids"
  for _ in $(seq 300); do
    gdbus introspect --system -d org.freedesktop.login1 -o /org/freedesktop/login1 >/dev/null 2>&1 &&
      break
    sleep 0.1
  done
  gnome-shell "${flags[@]}" --unsafe-mode &
else
  mutter "${flags[@]}" &
fi
echo $! >"$run/compositor.pid"
wait $!
SCRIPT
  chmod 644 "$WORK/mutter.sh"
  env -i PATH="$PATH" HOME="$WORK/gnome-home" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" "${as_user[@]}" \
    dbus-run-session -- bash "$WORK/mutter.sh" "$program" </dev/null >"$WORK/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  STARTED+=("$COMPOSITOR_PID")
  wait_until 120 eval '[ -s "$XDG_RUNTIME_DIR/compositor.pid" ] && [ -S "$XDG_RUNTIME_DIR/wayland-1" ]' ||
    fail "$program did not start: $(tail -n 5 "$WORK/compositor.log")"
  MUTTER_PID=$(cat "$XDG_RUNTIME_DIR/compositor.pid")
  STARTED+=("$MUTTER_PID" $(cat "$XDG_RUNTIME_DIR/pids"))
  export WAYLAND_DISPLAY=wayland-1
  unset SWAYSOCK
  # The driver, on the compositor's bus as its user, answering line by line.
  coproc MUTTER_SESSION {
    env -i PATH="$PATH" HOME="$WORK/gnome-home" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
      DBUS_SESSION_BUS_ADDRESS="$(cat "$XDG_RUNTIME_DIR/bus-address")" "${as_user[@]}" \
      /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/mutter_session.py" Meta-0 Meta-1 \
      2>"$WORK/mutter_session.err"
  }
  MUTTER_SESSION_ID=$MUTTER_SESSION_PID
  STARTED+=("$MUTTER_SESSION_ID")
  local line=
  read -r -t 90 line <&"${MUTTER_SESSION[0]}" || true
  [ "$line" = ready ] && return 0
  MUTTER_START_ERROR="no remote-desktop session on $program: $line $(cat "$WORK/mutter_session.err")"
  return 1
}

# Sends the session driver a command (see mutter_session.py); sets
# MUTTER_ANSWER to its answer, and is true when that is "ok".
mutter_do() {
  echo "$*" >&"${MUTTER_SESSION[1]}"
  read -r -t 60 MUTTER_ANSWER <&"${MUTTER_SESSION[0]}" || fail "the session driver did not answer '$*'"
  [ "${MUTTER_ANSWER%% *}" = ok ]
}

# gnome-shell's script (through the session driver): true when it answers
# exactly this; and its Activities overview, open or closed.
shell_says() { mutter_do eval "$1" && [ "$MUTTER_ANSWER" = "ok $2" ]; }
overview_open() { shell_says 'Main.overview.visible' true; }
overview_closed() {
  shell_says 'Main.overview.visible || Main.overview.animationInProgress' false
}
# gnome-shell opens its overview at start, and a window cannot cover the
# screen while it is open: waits for it to open, then closes it.
close_start_overview() {
  wait_until 60 overview_open || fail "gnome-shell did not open its overview at start"
  mutter_do eval 'Main.overview.hide()' || fail "overview: $MUTTER_ANSWER"
  wait_until 30 overview_closed || fail "the overview did not close"
}

# A monitor of mutter's (Meta-0, Meta-1), pointer included, as a PNG file
# (written by the compositor's user, then moved into place).
mutter_shot() {
  local file="$XDG_RUNTIME_DIR/shot.png"
  rm -f "$file"
  mutter_do shot "$1" "$file" && mv "$file" "$2"
}

# What the desktop checks (desktop_show.sh) reach a mutter session through:
# its screen cast for screenshots and its remote desktop for input, on the
# two virtual monitors it starts with.
use_mutter_session() {
  shot_of() { mutter_shot "$@"; }
  press_key() { mutter_do key "$1" || fail "key: $MUTTER_ANSWER"; }
  move_pointer() { mutter_do move 4 3 || fail "motion: $MUTTER_ANSWER"; }
  press_button() { mutter_do button || fail "button: $MUTTER_ANSWER"; }
  FIRST=Meta-0 SECOND=Meta-1 FIRST_SIZE=1920x1080
}

# Locks the screen with swaylock in the colour LOCK_RGB, as the compositor's
# user; it forks once its lock is up (-f), and its process, found by user and
# name, is LOCK_PID.
LOCK_RGB='srgb(32,64,160)'
start_lock() {
  env -i PATH="$PATH" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
    "${as_user[@]}" swaylock -f -c 2040a0 >"$WORK/lock.log" 2>&1 ||
    fail "swaylock did not lock: $(cat "$WORK/lock.log")"
  LOCK_PID=$(pgrep -n -u "$COMPOSITOR_USER" -x swaylock) || fail "swaylock is not running"
  STARTED+=("$LOCK_PID")
}
stop_lock() {
  kill "$LOCK_PID"
  wait_until 10 is_gone "$LOCK_PID" || fail "swaylock did not end"
}

# Ends swayidle (started in the background as PID) and whatever it started
# since, by their ids.
stop_idle_daemon() {
  local children child
  children=$(pgrep -P "$1" || true)
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  for child in $children; do kill "$child" 2>/dev/null || true; done
}

stop_mutter_session() {
  if [ -n "${MUTTER_SESSION_ID:-}" ]; then
    # Its input closed, it ends; its variables are gone once it has.
    if [ -n "${MUTTER_SESSION[1]:-}" ]; then exec {MUTTER_SESSION[1]}>&-; fi
    kill "$MUTTER_SESSION_ID" 2>/dev/null || true
    wait "$MUTTER_SESSION_ID" 2>/dev/null || true
    MUTTER_SESSION_ID=
  fi
}

# KWin's fake input (the program in FAKE_INPUT), kept until the compositor
# ends; kwin_input sends it a command (see fake_input.c).
start_fake_input() {
  : "${FAKE_INPUT:?path to noctiva2-test-fake-input}"
  # As KWin's user: KWin offers its fake input only to clients whose program
  # it can see.
  cp "$FAKE_INPUT" "$WORK/fake_input"
  chmod 755 "$WORK/fake_input"
  coproc FAKE_INPUT_COPROC {
    "${as_user[@]}" env XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
      "$WORK/fake_input" 2>"$WORK/fake_input.err"
  }
  FAKE_INPUT_ID=$FAKE_INPUT_COPROC_PID
  STARTED+=("$FAKE_INPUT_ID")
  local line=
  read -r -t 30 line <&"${FAKE_INPUT_COPROC[0]}" || true
  [ "$line" = ready ] || fail "no fake input on KWin: $(cat "$WORK/fake_input.err")"
}
kwin_input() {
  local answer=
  echo "$*" >&"${FAKE_INPUT_COPROC[1]}"
  read -r -t 30 answer <&"${FAKE_INPUT_COPROC[0]}" || true
  [ "$answer" = ok ] || fail "KWin's fake input did not take '$*': $(cat "$WORK/fake_input.err")"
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
  stop_mutter_session
  if [ -n "${MUTTER_PID:-}" ]; then
    # mutter, then the helpers its session started.
    local pid
    kill "$MUTTER_PID" 2>/dev/null || true
    wait_until 10 is_gone "$MUTTER_PID" || kill -9 "$MUTTER_PID" 2>/dev/null || true
    for pid in $(cat "$XDG_RUNTIME_DIR/pids" 2>/dev/null); do kill "$pid" 2>/dev/null || true; done
    # The session then ends its bus, and what the bus started, by itself.
    wait_until 30 is_gone "$COMPOSITOR_PID" || true
    MUTTER_PID=
  fi
  if [ -n "$POINTER_PID" ]; then
    exec {POINTER_IN}>&-
    kill "$POINTER_PID" 2>/dev/null || true
    wait "$POINTER_PID" 2>/dev/null || true
    POINTER_PID=
  fi
  if [ -n "${FAKE_INPUT_ID:-}" ]; then
    if [ -n "${FAKE_INPUT_COPROC[1]:-}" ]; then exec {FAKE_INPUT_COPROC[1]}>&-; fi
    kill "$FAKE_INPUT_ID" 2>/dev/null || true
    wait "$FAKE_INPUT_ID" 2>/dev/null || true
    FAKE_INPUT_ID=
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
  # The compositor draws its pointer until the saver has heard the pointer
  # enter its cover and hidden it, a round trip that a loaded machine can
  # stretch past the first frames: the output must be black by a later frame.
  local tries=5
  until black_outside "$WORK/shot.png" "$stage_x" "$stage_y" 640 480; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] && sleep 0.2 && wait_for_frame "$SAVER_PID" "640x480+$stage_x+$stage_y" 1 10 ||
      fail "$what: the output is not black outside the stage (frame $MATCHED):" \
        "$(not_black_outside "$WORK/shot.png" "$stage_x" "$stage_y" 640 480)"
  done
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
