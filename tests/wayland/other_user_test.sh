# No other account can keep a user's show from starting on a compositor:
# another user binds the user's instance name in the abstract socket namespace
# and takes whatever lock file it can reach before the show starts. The show
# still starts, a show killed outright leaves nothing that stops the next, and
# with its own runtime folder the same user's second saver still ends at once.
# Two users run the show: the compositor's own user, in the runtime folder
# only it can enter (the other user cannot reach the lock file there), and
# root, whose runtime folder here is the compositor user's (so not root's
# alone: it is not used, and that user may take any file in it).
source "$(dirname "$0")/lib.sh"

[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root, to act as other users"; exit 77; }
other=noctiva2-other
ensure_user "$other"

stage_shown() {
  screenshot "$WORK/up.png" && black_outside "$WORK/up.png" 384 144 640 480 &&
    ! all_black "$WORK/up.png"
}
screen_back() { screenshot "$WORK/back.png" && ! all_black "$WORK/back.png"; }

# Starts the saver as the given user (none: root); sets SAVER_PID.
start_saver_as() {
  local user=$1
  shift
  local run=()
  [ -n "$user" ] && run=(setpriv "--reuid=$user" "--regid=$(id -g "$user")" --init-groups --)
  "${run[@]}" "$SAVER" "$@" </dev/null >"$WORK/saver.out" 2>"$WORK/saver.err" &
  SAVER_PID=$!
  STARTED+=("$SAVER_PID")
}

# Another user holding every name and file it can reach for the saver of `uid`.
squat() {
  local squatter=$1 uid=$2 socket_id name
  socket_id=$(stat -c '%d:%i' "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY")
  name="noctiva2-saver/$uid/wayland/$socket_id"
  rm -f "$WORK/squatter.out"
  setpriv "--reuid=$squatter" "--regid=$(id -g "$squatter")" --init-groups -- \
    /usr/bin/python3 "$(dirname "$0")/../window/squatter.py" --name "$name" \
    --file "$XDG_RUNTIME_DIR/noctiva2-saver%2F$uid%2Fwayland%2F$socket_id.lock" \
    >"$WORK/squatter.out" 2>&1 &
  SQUATTER_PID=$!
  STARTED+=("$SQUATTER_PID")
  wait_until 30 grep -qs ready "$WORK/squatter.out" || fail "the user $squatter did not start"
  grep -q "holds the name $name\$" "$WORK/squatter.out" || fail "$squatter holds nothing"
}

start_sway 1024x768
for case in "$COMPOSITOR_USER $other" "root $COMPOSITOR_USER"; do
  read -r user squatter <<<"$case"
  runs_as=$user
  [ "$user" = root ] && runs_as=
  squat "$squatter" "$(id -u "$user")"
  what="show of $user, $squatter holding its names"

  start_saver_as "$runs_as" /s
  first=$SAVER_PID
  wait_until 60 stage_shown || fail "$what: no show ($(cat "$WORK/saver.err"))"

  if [ "$user" = root ]; then
    grep -q "holds the file" "$WORK/squatter.out" || fail "$squatter took no file in its own folder"
  else
    grep -q "cannot take" "$WORK/squatter.out" || fail "$other took a file in $user's runtime folder"
    for args in /s /c; do
      status=0
      timeout 30 setpriv "--reuid=$user" "--regid=$(id -g "$user")" --init-groups -- \
        "$SAVER" "$args" </dev/null >"$WORK/second.out" 2>"$WORK/second.err" || status=$?
      [ "$status" -eq 0 ] || fail "$what: second saver $args: exit status $status"
      [ -s "$WORK/second.err" ] && fail "$what: second saver $args wrote $(cat "$WORK/second.err")"
      is_gone "$first" && fail "$what: the running show ended when a second one started"
    done
  fi

  kill -KILL "$first"
  wait "$first" 2>/dev/null || true
  wait_until 30 screen_back || fail "$what: the killed show's cover stayed"
  start_saver_as "$runs_as" /s
  wait_until 60 stage_shown || fail "$what: no show after a killed one ($(cat "$WORK/saver.err"))"
  kill -TERM "$SAVER_PID"
  expect_exit "$SAVER_PID" 30 "$what: show after a killed one"
  kill "$SQUATTER_PID"
done
stop_compositor
echo PASS
