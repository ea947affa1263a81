# A keyboard that comes while the show plays on a headless sway, as wtype's
# virtual keyboard does, made for one key and typing it at once: that first
# key ends the show, every time (sway announces a keyboard only as it takes
# its keymap, so the key can go out before the show has the keyboard).
source "$(dirname "$0")/lib.sh"

start_sway 1024x768
stage_shown() {
  screenshot "$WORK/up.png" && black_outside "$WORK/up.png" 384 144 640 480 &&
    ! all_black "$WORK/up.png"
}
for try in 1 2 3 4 5; do
  start_saver /s
  wait_until 60 stage_shown || fail "try $try: the show did not start ($(cat "$WORK/saver.err"))"
  wtype a
  expect_exit "$SAVER_PID" 30 "try $try: the first key of a new keyboard"
  [ -s "$WORK/saver.err" ] && fail "try $try: the saver wrote $(cat "$WORK/saver.err")"
done
echo "five shows, each ended by the first key of a keyboard made while it played"
stop_compositor
echo PASS
