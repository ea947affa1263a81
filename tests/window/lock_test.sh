# A show that loses the keyboard ends: a screen locker (i3lock) started over a
# playing show grabs the keyboard and covers the screen, and the show ends with
# status 3 (it gave way), so that the lock is what stays above the desktop
# and, once it is gone, the desktop shows, not the show. The focus given to another window
# ends it too; a brief grab (a window manager's shortcut) or a brief change of
# focus does not.
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}"
command -v i3lock >/dev/null || fail "i3lock is missing (package i3lock)"

load_frames 120
width=1024 height=768
desktop=2e8b57 lock=ff8c00

# True when every pixel of the screen has the colour RRGGBB.
screen_is() {
  screenshot "$WORK/screen.png"
  [ "$(convert "$WORK/screen.png" -unique-colors -depth 8 txt:- | grep -c '^[0-9]')" -eq 1 ] &&
    convert "$WORK/screen.png" -unique-colors -depth 8 txt:- | grep -qi "#$1"
}

# Starts the show over the desktop window and waits until it has the keyboard
# and shows the stage.
start_show() {
  start_saver /s
  wait_until 60 has_focus BackGround || fail "$1: no focused window BackGround"
  wait_for_frame "$SAVER_PID" "640x480+$((width - 640))+$(((height - 480) / 2))" ||
    fail "$1: the stage never showed"
}

start_xvfb "${width}x$height"
# The desktop: a window of a colour of its own over the whole screen.
open_window "$width" "$height" "colour=$desktop"

start_show "brief"
# A window manager's shortcut grabs the keyboard for a moment; the focus goes
# elsewhere and comes back.
window_command grab 0.3
[ "$WINDOW_ANSWER" = ok ] || fail "the brief grab: $WINDOW_ANSWER"
show=$(window_id BackGround)
window_command focus
sleep 0.3
xdotool windowfocus "$show"
sleep 2
is_gone "$SAVER_PID" && fail "a brief grab or change of focus ended the show ($(cat "$WORK/saver.err"))"
has_focus BackGround || fail "the show lost the focus after a brief change"
echo "brief grab and change of focus: the show plays on"

# A screen locker over the playing show.
i3lock -n -c "$lock" >"$WORK/i3lock.out" 2>&1 &
locker=$!
STARTED+=("$locker")
expect_exit "$SAVER_PID" 30 "i3lock over the show" 3
kill -0 "$locker" 2>/dev/null || fail "i3lock ended: $(cat "$WORK/i3lock.out")"
has_window BackGround && fail "i3lock: the show's window stayed"
wait_until 30 screen_is "$lock" || fail "i3lock: the screen is not the lock's colour"
echo "i3lock: the show ended, the lock's colour shows"
kill "$locker"
wait "$locker" 2>/dev/null || true
wait_until 30 screen_is "$desktop" || fail "after the lock: the screen is not the desktop's colour"
pointer_hidden && fail "after the lock: the pointer is hidden"
echo "after the lock: the desktop shows"

# The focus given to another window for good.
start_show "focus elsewhere"
window_command focus
expect_exit "$SAVER_PID" 30 "focus given to another window" 3
has_window BackGround && fail "focus elsewhere: the show's window stayed"
pointer_hidden && fail "focus elsewhere: the pointer is hidden"
echo "focus given to another window: the show ended"
echo PASS
