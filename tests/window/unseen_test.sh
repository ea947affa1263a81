# The show unseen: while its window is fully covered by another (here a plain
# override-redirect window, as a screen locker maps) or the monitors are
# powered down by DPMS, it sends the server nothing at all, while its ticks go
# on as the clock says; the moment it is seen again, the current stage shows at
# once, black around it. It never touches the server's screen saver or DPMS.
# What it sends is read with xtrace between it and the server, its ticks from
# its tick log (NOCTIVA_TICK_LOG=1).
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}"

width=1024 height=768
stage_y=$(((height - 480) / 2))

# Starts the show through xtrace on the X server in DISPLAY and waits until it
# has the focus and has drawn for a while.
start_traced_show() {
  start_trace
  DISPLAY=$TRACE_DISPLAY NOCTIVA_TICK_LOG=1 "$SAVER" /s </dev/null >"$WORK/saver.out" \
    2>"$WORK/saver.err" &
  SAVER_PID=$!
  STARTED+=("$SAVER_PID")
  wait_until 60 has_focus BackGround || fail "no focused window BackGround"
  wait_until 60 ticked 10 || fail "the show logs no ticks"
  [ "$(requests_in_trace 0 | grep -c 'PutImage')" -gt 0 ] ||
    fail "the trace shows no image sent while the show is seen: $(head -c 300 "$WORK/xtrace.err")"
}

# True once N ticks have been logged.
ticked() { [ "$(ticks_logged)" -ge "$1" ]; }

# Waits until ticks after the Nth have been logged, looking every 5 ms.
wait_for_tick_after() {
  local n=$1 deadline=$((SECONDS + 10))
  while [ "$(ticks_logged)" -le "$n" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no tick after tick $n"
    sleep 0.005
  done
}

# The place of the stage that shows the stage after N ticks in the image
# ("X Y"), black everywhere else; fails when none does.
stage_place() {
  local image=$1 n=$2 expected x
  expected=$(stage_hash_after "$n")
  for x in 0 $(((width - 640) / 2)) $((width - 640)); do
    if [ "$(region_hash "$image" "640x480+$x+$stage_y")" = "$expected" ] &&
      black_outside "$image" "$x" "$stage_y" 640 480; then
      echo "$x $stage_y"
      return 0
    fi
  done
  return 1
}

# While `hide` (a command) keeps the show out of sight, its requests over two
# seconds and its ticks: none of the first, ticks on the 150 ms beat.
check_unseen() {
  local what=$1 from to sent before after
  # A tick under way when the show was hidden ends first.
  sleep 0.5
  from=$(wc -l <"$WORK/trace.log")
  before=$(ticks_logged)
  sleep 2
  to=$(wc -l <"$WORK/trace.log")
  after=$(ticks_logged)
  sent=$(requests_in_trace "$from" "$to")
  [ -z "$sent" ] || fail "$what: the show sent $(wc -l <<<"$sent") requests in 2 s, as:
$(head -n 3 <<<"$sent" | cut -c1-200)"
  # 13 beats in 2 s; a slow machine may drop a few, never all.
  [ $((after - before)) -ge 8 ] || fail "$what: only $((after - before)) ticks in 2 s"
  echo "$what: nothing sent in 2 s, $((after - before)) ticks"
}

# Brings the show back into sight with `reveal` (a command) just after a tick,
# stops it the moment what it sent on seeing itself again has gone out, and
# takes a screenshot: with no tick since, the screen must show the stage of
# the last tick, black around it. A tick that slipped in meanwhile makes the
# try count for nothing; `hide` covers it again for the next.
check_shown_at_once() {
  local what=$1 reveal=$2 hide=$3 try n lines shown place
  for try in 1 2 3 4 5 6 7 8 9 10; do
    n=$(ticks_logged)
    wait_for_tick_after "$n"
    n=$(ticks_logged)
    lines=$(wc -l <"$WORK/trace.log")
    $reveal
    # The stage goes out in bands; the last one ends at the stage's bottom
    # row. Looked for during 60 ms, well within the 150 ms beat.
    shown=
    local until=$((${EPOCHREALTIME/./} + 60000))
    while [ "${EPOCHREALTIME/./}" -lt "$until" ]; do
      if requests_in_trace "$lines" | grep -q "PutImage.* dst-y=$((stage_y + 360)) "; then
        shown=yes
        break
      fi
      sleep 0.005
    done
    # Time for the server to draw what it read.
    [ -z "$shown" ] || sleep 0.03
    kill -STOP "$SAVER_PID"
    local now
    now=$(ticks_logged)
    "$SCREEN_SHOT" >"$WORK/shot.ppm"
    kill -CONT "$SAVER_PID"
    if [ "$now" -ne "$n" ]; then
      echo "$what: try $try: a tick came before the screenshot; again"
      $hide
      continue
    fi
    [ -n "$shown" ] || fail "$what: nothing sent on coming back into sight before the next tick"
    convert "$WORK/shot.ppm" "$WORK/shot.png"
    place=$(stage_place "$WORK/shot.png" "$n") ||
      fail "$what: the screen does not show the stage of tick $n, black around it, before tick $((n + 1))"
    requests_in_trace "$lines" | grep -q "PolyFillRectangle.*x=0 y=0 w=$width h=$height}" ||
      fail "$what: no black around the stage when shown again"
    echo "$what: the stage of tick $n at ${place/ /,} at once, black around it"
    return 0
  done
  fail "$what: every try had a tick between coming back into sight and the screenshot"
}

# The show must not touch the server's screen saver or DPMS.
check_saver_untouched() {
  local touched
  touched=$(requests_in_trace 0 |
    grep -E 'ForceScreenSaver|SetScreenSaver|MIT-SCREEN-SAVER-Request|DPMS-Request\([0-9]+,[3456]\)' ||
    true)
  [ -z "$touched" ] || fail "the show touched the screen saver or DPMS: $(head -n 3 <<<"$touched" | cut -c1-200)"
}

# Covered by another window.
start_xvfb "${width}x$height"
start_traced_show
# True when the trace after line FROM has a line matching PATTERN.
trace_has_since() { tail -n +"$(($1 + 1))" "$WORK/trace.log" | grep -qE "$2"; }
cover() {
  local lines
  lines=$(wc -l <"$WORK/trace.log")
  open_window "$width" "$height" override colour=3366cc
  wait_until 30 trace_has_since "$lines" 'VisibilityNotify.*state=FullyObscured' ||
    fail "covered: the show heard of no cover"
}
uncover() { window_command destroy; }
cover
check_unseen "covered by a window"
check_shown_at_once "uncovered" uncover cover
# Covered again and uncovered, for the frames after.
cover
check_unseen "covered again"
lines=$(wc -l <"$WORK/trace.log")
uncover
wait_until 30 trace_has_since "$lines" 'PutImage' || fail "uncovered again: nothing sent"
check_saver_untouched
xdotool key space
expect_exit "$SAVER_PID" 30 "key press after the covers"
stop_xvfb

# The monitors powered down by DPMS, where a server here offers DPMS: Xvfb
# does not, nor does Xorg with the dummy driver (neither gives the server the
# power hook the extension needs), so this part runs only on a server that
# does, given as DPMS_DISPLAY.
if [ -n "${DPMS_DISPLAY:-}" ]; then
  export DISPLAY=$DPMS_DISPLAY
  xdpyinfo -queryExtensions | grep -q '^ *DPMS' || fail "DPMS_DISPLAY $DPMS_DISPLAY has no DPMS"
  read -r width height < <(xdpyinfo | awk '/dimensions:/ { split($2, s, "x"); print s[1], s[2] }')
  stage_y=$(((height - 480) / 2))
  start_traced_show
  dpms_off() { xset dpms force off; }
  dpms_on() { xset dpms force on; }
  dpms_off
  check_unseen "DPMS off"
  check_shown_at_once "DPMS on" dpms_on dpms_off
  check_saver_untouched
  xdotool key space
  expect_exit "$SAVER_PID" 30 "key press after DPMS"
else
  echo "DPMS: not tested; no server here offers the extension (Xvfb and Xorg's dummy driver do not)"
fi
echo PASS
