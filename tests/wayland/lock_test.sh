# A lock screen on a headless sway (swaylock: layer-shell and an input
# inhibitor on sway 1.7): started over a playing show, the show gives way
# (status 3) and the lock's colour fills the output; once the lock is gone the
# desktop shows, not the show. A show started while the lock is up gives way
# too and is never seen above it.
source "$(dirname "$0")/lib.sh"

start_sway 1024x768

stage_shown() {
  screenshot "$WORK/up.png" && black_outside "$WORK/up.png" 384 144 640 480 &&
    ! all_black "$WORK/up.png"
}
# The number of colours of the image and the colour of one pixel in the stage's place.
colours() { convert "$1" -format '%k %[pixel:p{700,400}]' info:; }
lock_shown() { screenshot "$WORK/lock.png" && [ "$(colours "$WORK/lock.png")" = "1 $LOCK_RGB" ]; }

start_saver /s
wait_until 60 stage_shown || fail "the show did not start ($(cat "$WORK/saver.err"))"
start_lock
expect_exit "$SAVER_PID" 10 "lock over the show" 3
wait_until 10 lock_shown || fail "the lock does not fill the output: $(colours "$WORK/lock.png")"
echo "lock over a show: the show gave way, the lock shows"

# Started under the lock: every screenshot while it runs shows the lock alone.
start_saver /s
shots=0
while ! is_gone "$SAVER_PID"; do
  screenshot "$WORK/under.png"
  is_gone "$SAVER_PID" && break
  [ "$(colours "$WORK/under.png")" = "1 $LOCK_RGB" ] ||
    fail "a show started under the lock is on screen: $(colours "$WORK/under.png")"
  shots=$((shots + 1))
  [ "$shots" -lt 200 ] || fail "a show started under the lock does not end"
done
expect_exit "$SAVER_PID" 10 "show started under the lock" 3
[ "$shots" -gt 0 ] || fail "no screenshot while the show ran under the lock"
echo "show under the lock: gave way, unseen in $shots screenshots"

# Unlocked: the desktop, one colour where the stage was, neither black nor the lock's.
stop_lock
desktop_shown() {
  screenshot "$WORK/desktop.png" &&
    convert "$WORK/desktop.png" -crop 640x480+384+144 +repage "$WORK/stage_place.png" &&
    [ "$(convert "$WORK/stage_place.png" -format '%k' info:)" = 1 ] &&
    ! all_black "$WORK/stage_place.png" && [ "$(colours "$WORK/desktop.png")" != "1 $LOCK_RGB" ]
}
wait_until 10 desktop_shown || fail "after the lock, the desktop does not show: $(colours "$WORK/desktop.png")"
echo "unlocked: the desktop shows"
stop_compositor
echo PASS
