# The display mode noctiva2-hack in windows made as a daemon makes them: the
# stage by the show's rule on the window's size, as it is, enlarged by whole
# pixel copies or reduced to fit; following a resize; deaf to input; dying of
# SIGTERM, SIGINT and SIGHUP as the daemons expect, ended with status 0 by
# SIGQUIT and by the window's destruction; every bad option, id or window one
# line and status 1.
source "$(dirname "$0")/lib.sh"
: "${HACK:?path to noctiva2-hack}"

# --help and --version: on standard output, status 0, every option listed.
for option in --help -help --version -version; do
  status=0
  "$HACK" "$option" >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -eq 0 ] || fail "$option: exit status $status"
  [ -s "$WORK/out" ] && [ ! -s "$WORK/err" ] || fail "$option: nothing on standard output"
done
"$HACK" --help >"$WORK/usage"
for option in --root --window --window-id --scale --visual --install --mono --help --version; do
  grep -q -- "^ *$option\b" "$WORK/usage" || fail "--help does not list $option"
done
grep -q "^noctiva2-hack 2" <("$HACK" --version) || fail "--version names no version"

load_frames 120
start_xvfb 2000x1500

# Window size, options, where the stage shows and its enlargement. The first
# frames place the stage at the right edge, centred vertically.
cases=(
  "1024x768  --window-id=ID         640x480+384+144 1"
  "1300x1000 --window-id=ID         1280x960+20+20 2"
  "1300x1000 -window-id=ID,-scale=1 640x480+660+260 1"
  "1990x1450 -window-id=ID,-scale=3 1920x1440+70+5 3"
  "1990x1450 --window-id=ID,--scale=2,--visual=default,--install,--mono 1280x960+710+245 2"
)
for case in "${cases[@]}"; do
  read -r size options region scale <<<"$case"
  open_window "${size%x*}" "${size#*x}"
  # Hex and decimal ids alike.
  id=$WINDOW_ID
  [ "$scale" -eq 2 ] && id=$(printf '0x%x' "$WINDOW_ID")
  IFS=, read -ra words <<<"${options//ID/$id}"
  start_hack ${words[@]//=/ }
  wait_for_frame "$SAVER_PID" "$region" "$scale" ||
    fail "$size $options: the stage never showed one of the first frames at $region"
  read -r w h x y < <(tr 'x+' '  ' <<<"$region")
  convert "$WORK/shot.png" -crop "$size+0+0" +repage "$WORK/window.png"
  black_outside "$WORK/window.png" "$x" "$y" "$w" "$h" ||
    fail "$size $options: the window is not black outside the stage"
  echo "$size $options: frame $MATCHED at $region"
  kill -TERM "$SAVER_PID"
  expect_exit "$SAVER_PID" 30 "$size $options: SIGTERM" "$KILLED_BY_TERM"
done

# In a window smaller than the stage, the whole stage reduced to fit, smoothly,
# centred: close to one of the first frames reduced alike.
small_frames
for case in "725x407 543x407+91+0" "320x240 320x240+0+0" "200x300 200x150+0+75"; do
  read -r size region <<<"$case"
  open_window "${size%x*}" "${size#*x}"
  start_hack -window-id "$WINDOW_ID"
  # Within 3 of 255 grey levels of a frame, on average, and nothing outside.
  wait_for_reduced_frame "$SAVER_PID" "$size" "$region" 3 ||
    fail "$size: no reduced frame at $region (distance $DISTANCE)"
  echo "$size: reduced stage at $region, $DISTANCE grey levels from a frame"
  kill -TERM "$SAVER_PID"
  expect_exit "$SAVER_PID" 30 "$size: SIGTERM" "$KILLED_BY_TERM"
done

# A resize moves the stage by the rule on the new size; input does not end it.
open_window 1024 768
start_hack --window-id "$WINDOW_ID"
wait_for_frame "$SAVER_PID" 640x480+384+144 || fail "resize: no stage before the resize"
window_command resize 800 600
wait_for_frame "$SAVER_PID" 640x480+160+60 || fail "resize: the stage did not follow"
black_outside "$WORK/shot.png" 160 60 640 480 || fail "resize: not black outside the stage"
xdotool mousemove 100 100 mousemove 200 150 mousemove 300 200 key --window "$WINDOW_ID" a 2>/dev/null
xdotool key --window "$WINDOW_ID" Return 2>/dev/null
sleep 0.5
is_gone "$SAVER_PID" && fail "input ended the display mode"
# The daemon destroys the window first: the display mode ends quietly.
window_command destroy
expect_exit "$SAVER_PID" 30 "window destroyed"
[ -s "$WORK/saver.err" ] && fail "window destroyed: said $(cat "$WORK/saver.err")"

# The ending signals, each from a start with the signal's default handling: the
# display mode dies of the signal (the shell's status 128 + its number), except
# SIGQUIT, which would leave a core file.
for case in TERM:143 INT:130 HUP:129 QUIT:0; do
  signal=${case%:*}
  open_window 700 500
  python3 -c 'import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
signal.signal(signal.SIGQUIT, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$HACK" --window-id "$WINDOW_ID" </dev/null \
    >"$WORK/saver.out" 2>"$WORK/saver.err" &
  SAVER_PID=$!
  STARTED+=("$SAVER_PID")
  wait_for_frame "$SAVER_PID" 640x480+60+10 || fail "SIG$signal: no stage"
  kill -"$signal" "$SAVER_PID"
  expect_exit "$SAVER_PID" 30 "SIG$signal" "${case#*:}"
done

# A window of its own, titled noctiva2-hack; closing it ends the display mode.
close_window
start_hack --window
wait_until 60 has_window noctiva2-hack || fail "--window: no window noctiva2-hack"
xdotool windowclose "$(window_id noctiva2-hack)"
expect_exit "$SAVER_PID" 30 "--window closed"

# Every bad option, id or window: one line and status 1.
open_window 640 480
bad=(
  "--bogus"
  "-root --frobnicate"
  "--window-id"
  "--window-id 0xZZ"
  "--window-id 12abc"
  "--window-id 0"
  "--window-id -5"
  "--window-id 0x1ffffff0"
  "--window-id 536870896"
  "--scale 0"
  "--scale two"
  "--visual"
  "XSCREENSAVER_WINDOW=junk --root"
  "XSCREENSAVER_WINDOW=0x1ffffff0 --root"
  "DISPLAY= --root"
  "DISPLAY=:$((${DISPLAY#:} + 1000)) --root"
)
for args in "${bad[@]}"; do
  read -ra words <<<"$args"
  assignments=() options=()
  for word in "${words[@]}"; do
    if [[ $word == *=* && $word != -* ]]; then assignments+=("$word"); else options+=("$word"); fi
  done
  status=0
  env "${assignments[@]}" timeout 30 "$HACK" "${options[@]}" >"$WORK/out" 2>"$WORK/err" </dev/null ||
    status=$?
  [ "$status" -eq 1 ] || fail "'$args': exit status $status"
  one_line "$WORK/err" "^noctiva2-hack: " || fail "'$args': said $(head -c 300 "$WORK/err")"
  [ -s "$WORK/out" ] && fail "'$args': wrote to standard output"
done
echo PASS
