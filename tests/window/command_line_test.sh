# Only "/S", "/s", "/C" and "/c", each alone, open a window. Every other command
# line ends at once with status 0 and opens nothing.
source "$(dirname "$0")/lib.sh"

start_xvfb 1024x768
# Watch the screen for any window being made; a window of our own shows when
# the watch has begun.
xev -root -event substructure >"$WORK/events" 2>/dev/null &
STARTED+=($!)
created() { grep -c CreateNotify "$WORK/events" || true; }
# xev may not be listening yet when the first window appears, so show short-lived
# windows until one of them is seen.
watch_sees_a_window() {
  timeout 5 xmessage -timeout 1 watching 2>/dev/null || true
  [ "$(created)" -gt 0 ]
}
wait_until 60 watch_sees_a_window || fail "the window watch did not start"
before=$(created)

malformed=(
  ""            # no argument at all
  "/s "         # the switch and a blank
  "/c:1234"     # the dialog switch with a window number
  "/S /S"       # two switches
  "-s" "/P 123" "/x" "s" "/ss" "//s"
)
for args in "${malformed[@]}"; do
  status=0
  # The arguments are split at blanks as a shell would; "/s " keeps its blank
  # as an empty second argument.
  if [ "$args" = "/s " ]; then
    timeout 30 "$SAVER" /s "" </dev/null || status=$?
  elif [ -z "$args" ]; then
    timeout 30 "$SAVER" </dev/null || status=$?
  else
    read -ra words <<<"$args"
    timeout 30 "$SAVER" "${words[@]}" </dev/null || status=$?
  fi
  [ "$status" -eq 0 ] || fail "'$args': exit status $status"
done
# A window made and gone again shows up here too.
sleep 0.5
[ "$(created)" -eq "$before" ] || fail "a malformed command line made a window"

# The capital switches work as well as the small ones.
xdotool mousemove 0 0
start_saver /S
wait_until 60 has_focus BackGround || fail "/S opened no show"
xdotool key a
expect_exit "$SAVER_PID" 30 "/S"
start_saver /C
wait_until 60 has_focus "Noctivaスクリーンセーバー" || fail "/C opened no dialog"
xdotool key Return
expect_exit "$SAVER_PID" 30 "/C"

# Without a usable display neither mode runs unseen: each ends with status 1 and
# the program's own one line, whatever is wrong with DISPLAY (none, no server,
# malformed, a screen the server lacks).
number=${DISPLAY#:}
long_screen=$(printf '7%.0s' $(seq 10240))
bad_displays=("" ":999" ":$number.$long_screen" ":$number.9" ":$number.x" "unix:" "nohost.invalid:$number")
for display in "${bad_displays[@]}"; do
  for mode in /s /c; do
    status=0
    DISPLAY=$display timeout 30 "$SAVER" "$mode" </dev/null 2>"$WORK/stderr" || status=$?
    what="$mode on '${display:0:20}'"
    [ "$status" -eq 1 ] || fail "$what: exit status $status"
    one_line "$WORK/stderr" "^noctiva2: cannot open the display: " ||
      fail "$what: said $(head -c 300 "$WORK/stderr")"
  done
done
echo PASS
