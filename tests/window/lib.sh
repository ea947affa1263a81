# Helpers for the real-window tests: a private virtual X server, waits with a
# deadline, screenshots. Every wait ends at its deadline, however slow the
# machine; nothing is asserted about how long anything took.
set -euo pipefail

SAVER=${1:?path to noctiva2}
RENDER=${2:-}
HACK=${3:-}
: "${SCREEN_SHOT:?path to the screenshot helper, noctiva2_screen_shot}"
WORK=$(mktemp -d)
XVFB_PID=
declare -a STARTED=()
# Files outside WORK that the test made and removes at its end.
declare -a MADE=()

cleanup() {
  local pid
  for pid in "${STARTED[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK" "${MADE[@]}"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# Starts the saver in the background with the given arguments; sets SAVER_PID.
# Makes the system user NAME, for a test running as root to act as, unless it
# is there already (another test may be making it at the same moment).
ensure_user() {
  id -u "$1" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$1" ||
    id -u "$1" >/dev/null 2>&1 || fail "cannot make the user $1"
}

# The user a test's servers and programs run as: the caller, or an
# unprivileged one when the test runs as root (compositors refuse root), who
# can reach the test's folder. Sets TEST_USER and as_test_user, the command
# prefix that runs a program as that user.
use_test_user() {
  TEST_USER=$(id -un)
  as_test_user=()
  if [ "$(id -u)" -eq 0 ]; then
    TEST_USER=noctiva2-test
    ensure_user "$TEST_USER"
    as_test_user=(setpriv "--reuid=$TEST_USER" "--regid=$(id -g "$TEST_USER")" --init-groups --)
  fi
  chmod 711 "$WORK"
}

start_saver() {
  "$SAVER" "$@" </dev/null >"$WORK/saver.out" 2>"$WORK/saver.err" &
  SAVER_PID=$!
  STARTED+=("$SAVER_PID")
}

is_gone() { ! kill -0 "$1" 2>/dev/null; }

# Keeps of the test's table `cases` only those CASES names, when set (cases
# separated by ';'): the emulated runs of another architecture's programs take
# one case of a table rather than all of it.
select_cases() {
  [ -n "${CASES:-}" ] || return 0
  local wanted case picked=()
  IFS=';' read -ra wanted <<<"$CASES"
  for case in "${cases[@]}"; do
    [[ ";$CASES;" == *";$case;"* ]] && picked+=("$case")
  done
  [ ${#picked[@]} -eq ${#wanted[@]} ] || fail "CASES names cases the test does not have: $CASES"
  cases=("${picked[@]}")
}

# The status the shell reports for a program that died of SIGTERM, as the
# display mode does when a daemon stops it.
KILLED_BY_TERM=143

# Waits up to `seconds` for process `pid` (a child of this shell) to end and
# checks its exit status (0 unless given).
expect_exit() {
  local pid=$1 seconds=$2 what=$3 expected=${4:-0} status=0
  wait_until "$seconds" is_gone "$pid" || fail "$what: the saver did not end"
  wait "$pid" || status=$?
  [ "$status" -eq "$expected" ] || fail "$what: exit status $status ($(cat "$WORK/saver.err"))"
}

# True when the file holds exactly one line and it matches the pattern.
one_line() {
  [ "$(wc -l <"$1")" -eq 1 ] && grep -qE "$2" "$1"
}

# Number of windows on the screen below the root.
top_level_count() { xwininfo -root -children | grep -c '^ *0x' || true; }

# True when the mouse pointer is hidden (drawn with no visible pixel) now.
pointer_hidden() { [ "$(python3 "$(dirname "${BASH_SOURCE[0]}")/cursor_pixels.py")" -eq 0 ]; }

# The whole screen as a PNG file, each channel's top 8 bits (its bits followed
# by zeros on a screen of fewer, as a 16-bit one).
screenshot() { "$SCREEN_SHOT" | convert ppm:- "png:$1"; }

# The bits of red, green and blue of the screen's own visual ("8 8 8" at 24 bits).
channel_bits() {
  local masks mask bits out=()
  masks=$(xdpyinfo | awk '/default visual id:/ { id = $4 }
    /visual id:/ { visual = $3 }
    /red, green, blue masks:/ && visual == id { gsub(",", ""); print $5, $6, $7 }')
  for mask in $masks; do
    bits=0
    for ((mask = mask; mask > 0; mask >>= 1)); do bits=$((bits + (mask & 1))); done
    out+=("$bits")
  done
  echo "${out[@]}"
}

# A hash of the pixels of a region (WxH+X+Y) of an image, colour channels only.
region_hash() { convert "$1" -crop "$2" +repage -depth 8 rgb:- | sha1sum | cut -d' ' -f1; }

# True when the image is black everywhere except in the given region.
black_outside() {
  local image=$1 x=$2 y=$3 w=$4 h=$5
  local max
  max=$(convert "$image" -fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" \
    -format '%[fx:maxima]' info:)
  [ "$max" = 0 ]
}
# For a failure's message: what is not black outside the region, as the count
# of those pixels and the box (WxH+X+Y) around them.
not_black_outside() {
  local image=$1 x=$2 y=$3 w=$4 h=$5
  convert "$image" -fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" \
    -threshold 0 -bordercolor black -border 1 \
    -format '%[fx:int(mean * w * h + 0.5)] pixels within %@ (one pixel of border added)' info: 2>/dev/null
}

# The show's first frames as the renderer draws them, by the hash of their
# pixels (frame_of), and the frames themselves in $WORK/frames. The show's
# jitter is the same in every run, so each frame is the same too.
declare -A frame_of=()
load_frames() {
  local count=$1 n=0 frame
  : "${RENDER:?path to noctiva2-render}"
  "$RENDER" --ticks "$count" --png "$WORK/frames" >/dev/null
  for frame in "$WORK"/frames/frame-*.png; do
    n=$((n + 1))
    convert "$frame" -depth 8 "rgb:${frame%.png}.rgb"
  done
  [ "$n" -eq "$count" ] || fail "the renderer wrote $n frames"
  index_frames 8 8 8
}

# Indexes the loaded frames as a screen of these bits of red, green and blue
# shows them, each channel reduced to its top bits as a screenshot reads it.
index_frames() {
  local n=0 hash
  frame_of=()
  while read -r hash; do
    n=$((n + 1))
    [ -n "${frame_of[$hash]:-}" ] || frame_of[$hash]=$n
  done < <(python3 "$(dirname "${BASH_SOURCE[0]}")/reduced_frames.py" "$@" "$WORK"/frames/frame-*.rgb)
}

# The frame that the region WxH+X+Y of the image shows, enlarged `scale` times
# by whole-pixel copies; fails when it shows none of them.
frame_in() {
  local image=$1 region=$2 scale=${3:-1} hash
  if [ "$scale" -eq 1 ]; then
    hash=$(region_hash "$image" "$region")
  else
    convert "$image" -crop "$region" +repage "$WORK/enlarged.png"
    convert "$WORK/enlarged.png" -sample '640x480!' "$WORK/sampled.png"
    # Every stage pixel is a block of scale x scale equal pixels.
    [ "$(convert "$WORK/sampled.png" -sample "$((640 * scale))x$((480 * scale))!" -depth 8 rgb:- |
      sha1sum)" = \
      "$(convert "$WORK/enlarged.png" -depth 8 rgb:- | sha1sum)" ] || return 1
    hash=$(region_hash "$WORK/sampled.png" 640x480+0+0)
  fi
  [ -n "${frame_of[$hash]:-}" ] && echo "${frame_of[$hash]}"
}

# Holds process `pid` still for each screenshot, until the region shows one of
# the first frames (a shot taken between the blanking and the present of one
# tick shows none). Sets MATCHED to the frame; $WORK/shot.png is that shot.
wait_for_frame() {
  local pid=$1 region=$2 scale=${3:-1} seconds=${4:-60}
  local deadline=$((SECONDS + seconds))
  MATCHED=
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -STOP "$pid"
    screenshot "$WORK/shot.png"
    kill -CONT "$pid"
    MATCHED=$(frame_in "$WORK/shot.png" "$region" "$scale") && return 0
    sleep 0.05
  done
  return 1
}

# Opens a grey test window of the given size at the top-left corner, of the
# screen's depth or of 32 bits when asked; sets WINDOW_ID.
open_window() {
  [ -n "${WINDOW_PID:-}" ] && close_window
  coproc WINDOW { python3 "$(dirname "${BASH_SOURCE[0]}")/test_window.py" "$@"; }
  STARTED+=("$WINDOW_PID")
  read -r -t 30 WINDOW_ID <&"${WINDOW[0]}" || fail "the test window did not open"
}
# Sends the test window a command; sets WINDOW_ANSWER to its answer.
window_command() {
  echo "$*" >&"${WINDOW[1]}"
  read -r -t 30 WINDOW_ANSWER <&"${WINDOW[0]}" || fail "the test window did not answer '$*'"
}
close_window() {
  exec {WINDOW[1]}>&-
  wait "$WINDOW_PID" 2>/dev/null || true
  WINDOW_PID=
}
start_hack() {
  "$HACK" "$@" </dev/null >"$WORK/saver.out" 2>"$WORK/saver.err" &
  SAVER_PID=$!
  STARTED+=("$SAVER_PID")
}

# The loaded frames reduced to 32 x 24 greys, for nearest_frame.
small_frames() {
  local frame
  for frame in "$WORK"/frames/frame-*.png; do
    convert "$frame" -filter box -resize 32x24! -depth 8 "gray:${frame%.png}.small"
  done
}

# How far the region WxH+X+Y of the image, reduced to 32 x 24 greys, lies from
# the nearest of the small frames: the mean difference in grey levels.
nearest_frame() {
  convert "$1" -crop "$2" +repage -filter box -resize 32x24! -depth 8 gray:"$WORK/shot.small"
  python3 - "$WORK/shot.small" "$WORK"/frames/*.small <<'PY'
import sys
shot = open(sys.argv[1], "rb").read()
best = min(sum(abs(a - b) for a, b in zip(shot, open(f, "rb").read())) / len(shot)
           for f in sys.argv[2:])
print(f"{best:.2f}")
PY
}

# Waits up to a minute for the window at the screen's corner, of SIZE (WxH), to
# show the stage reduced into REGION (WxH+X+Y): within MAX grey levels of a
# small frame on average, and black outside. Each screenshot is taken with the
# program stopped, so that it shows one whole tick. Sets DISTANCE to the last
# distance found; true once one was close enough.
#   wait_for_reduced_frame PID SIZE REGION MAX
wait_for_reduced_frame() {
  local pid=$1 size=$2 region=$3 max=$4 w h x y
  read -r w h x y < <(tr 'x+' '  ' <<<"$region")
  local deadline=$((SECONDS + 60))
  DISTANCE=
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -STOP "$pid"
    screenshot "$WORK/shot.png"
    kill -CONT "$pid"
    convert "$WORK/shot.png" -crop "$size+0+0" +repage "$WORK/window.png"
    DISTANCE=$(nearest_frame "$WORK/window.png" "$region")
    if python3 -c "import sys; sys.exit(not float('$DISTANCE') < $max)" &&
      black_outside "$WORK/window.png" "$x" "$y" "$w" "$h"; then
      return 0
    fi
  done
  return 1
}

# Starts xtrace between the programs started next and the server: a display of
# its own (TRACE_DISPLAY) that passes everything on to $DISPLAY and writes every
# request, reply and event of its clients to $WORK/trace.log, one to a line. Its
# display number holds a lock file as a server's does, so that no X server
# started meanwhile takes it.
start_trace() {
  command -v xtrace >/dev/null || fail "xtrace is missing (package xtrace)"
  local number
  for number in $(seq 600 999); do
    [ -e "/tmp/.X11-unix/X$number" ] && continue
    if (set -o noclobber && printf '%10d\n' "$$" >"/tmp/.X$number-lock") 2>/dev/null; then
      MADE+=("/tmp/.X$number-lock" "/tmp/.X11-unix/X$number")
      break
    fi
  done
  : >"$WORK/trace.log"
  xtrace -n -k -d "$DISPLAY" -D ":$number" -o "$WORK/trace.log" >/dev/null 2>"$WORK/xtrace.err" &
  STARTED+=("$!")
  wait_until 30 test -S "/tmp/.X11-unix/X$number" || fail "xtrace did not start: $(cat "$WORK/xtrace.err")"
  TRACE_DISPLAY=":$number"
}

# The requests the traced programs sent after line FROM of the trace, up to line
# TO (the end when not given).
requests_in_trace() {
  local from=$1 to=${2:-\$}
  sed -n "$((from + 1)),${to}p" "$WORK/trace.log" | grep -E '^[0-9]+:<:' || true
}

# The number of ticks a program started with NOCTIVA_TICK_LOG=1 and its
# standard error in $WORK/saver.err has logged.
ticks_logged() { grep -c '^noctiva2: tick ' "$WORK/saver.err" || true; }

# The hash of the stage's pixels after N ticks, as the renderer draws it.
stage_hash_after() {
  local n=$1 folder="$WORK/after-$1"
  : "${RENDER:?path to noctiva2-render}"
  "$RENDER" --ticks "$n" --png "$folder" >/dev/null
  convert "$folder/frame-$(printf %06d "$n").png" -depth 8 rgb:- | sha1sum | cut -d' ' -f1
  rm -rf "$folder"
}
