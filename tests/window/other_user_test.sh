# No other account can keep a user's show from starting: another user binds the
# user's instance name in the abstract socket namespace (listening, and bound
# only) and tries to take the lock file in the user's runtime folder, before
# the show starts. With a runtime folder and without one, the show still
# starts, and a show killed outright leaves nothing that stops the next; with
# the runtime folder, the same user's second saver still ends at once.
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root, to act as another user"; exit 77; }
other=noctiva2-other
ensure_user "$other"
chmod 711 "$WORK"

start_xvfb 1024x768
xdotool mousemove 0 0
runtime="$WORK/runtime"
mkdir -m 700 "$runtime"
name="noctiva2-saver/$(id -u)/:${DISPLAY#:}"
setpriv "--reuid=$other" "--regid=$(id -g "$other")" --init-groups -- \
  /usr/bin/python3 "$(dirname "$0")/squatter.py" --name "$name" --bound-name "$name/" \
  --file "$runtime/noctiva2-saver%2F$(id -u)%2F:${DISPLAY#:}.lock" >"$WORK/squatter.out" 2>&1 &
STARTED+=("$!")
wait_until 30 grep -qs ready "$WORK/squatter.out" || fail "the other user did not start"
grep -q "holds the name $name\$" "$WORK/squatter.out" || fail "the other user holds nothing"

for folder in "$runtime" ""; do
  case_name="runtime folder '${folder:-none}'"
  XDG_RUNTIME_DIR=$folder start_saver /s
  first=$SAVER_PID
  wait_until 60 has_focus BackGround || fail "$case_name: no show while another user holds the name"
  windows=$(top_level_count)

  # The same user's second saver, show or dialog, still ends at once. (Without
  # a runtime folder, the name the other user took was the only mark.)
  if [ -n "$folder" ]; then
    for args in /s /c; do
      status=0
      XDG_RUNTIME_DIR=$folder timeout 30 "$SAVER" "$args" </dev/null >/dev/null 2>&1 || status=$?
      [ "$status" -eq 0 ] || fail "$case_name: second saver $args: exit status $status"
      [ "$(top_level_count)" -eq "$windows" ] || fail "$case_name: second saver $args opened a window"
      is_gone "$first" && fail "$case_name: the running show ended when a second one started"
    done
  fi

  kill -KILL "$first"
  wait "$first" 2>/dev/null || true
  wait_until 30 eval '! has_window BackGround' || fail "$case_name: the killed show's window stayed"
  XDG_RUNTIME_DIR=$folder start_saver /s
  wait_until 60 has_focus BackGround || fail "$case_name: no show after the first one was killed"
  xdotool key space
  expect_exit "$SAVER_PID" 30 "$case_name: show after a killed one"
done
echo PASS
