# The show on a headless KWin (KDE Plasma's compositor) with two outputs over a
# grey desktop (swaybg): both black, the stage on the first exactly as the
# renderer draws it, the pointer hidden; two motions leave it running, the
# third ends it, so do a key and a button; the about dialog shows and Enter
# ends it; swayidle and the idle launcher start it at idle; a window opened
# over it takes the keyboard, and it gives way. Screenshots through KWin's
# screenshot service, pointer included;
# input through KWin's fake input (relative motions: a jump to the other
# output would be a leave and an enter, no motion).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/desktop_show.sh"
source "$(dirname "$0")/../window/idle_lib.sh"

shot_of() { kwin_shot "$1" "$2" cursor; }
press_key() { kwin_input key "$1"; }
move_pointer() { kwin_input move 4 3; }
press_button() { kwin_input button; }
FIRST=Virtual-0 SECOND=Virtual-1 FIRST_SIZE=1920x1080

start_kwin 1920x1080 1 2
wait_until 60 shot_of "$FIRST" "$WORK/empty.png" ||
  fail "no screenshot from KWin: $(cat "$WORK/kwin_shot.err")"
swaybg -o '*' -c '#808080' >/dev/null 2>&1 &
STARTED+=($!)
desktop_grey() {
  shot_of "$1" "$WORK/desktop.png" && [ "$(convert "$WORK/desktop.png" -format '%[fx:mean > 0.4]' info:)" = 1 ]
}
wait_until 60 desktop_grey "$FIRST" || fail "KWin shows no grey desktop on $FIRST"
wait_until 60 desktop_grey "$SECOND" || fail "KWin shows no grey desktop on $SECOND"
start_fake_input
# KWin's seat has a pointer once the fake input moves it, and the
# screenshots draw it: the grey output is no longer all grey.
move_pointer
pointer_drawn() {
  shot_of "$FIRST" "$WORK/pointer.png" && [ "$(convert "$WORK/pointer.png" -format %k info:)" -gt 1 ]
}
wait_until 30 pointer_drawn || fail "KWin's screenshots show no pointer"
check_show KWin
check_dialog KWin

# KWin offers idle notification: swayidle starts the show after its timeout,
# as the README tells it, and a key ends it.
swayidle -w timeout 2 "sh -c 'echo \$\$ >\"$WORK/idle.pid\"; exec \"$SAVER\" /s 2>\"$WORK/saver.err\"'" \
  </dev/null >"$WORK/idle.log" 2>&1 &
IDLE_PID=$!
STARTED+=("$IDLE_PID")
wait_until 60 stage_shown || fail "no show after swayidle's timeout: $(cat "$WORK/idle.log")"
pid=$(cat "$WORK/idle.pid")
press_key "$KEY_A"
wait_until 30 eval '! kill -0 "$pid" 2>/dev/null' || fail "the show started by swayidle runs on"
[ -s "$WORK/saver.err" ] && fail "the show started by swayidle wrote $(cat "$WORK/saver.err")"
stop_idle_daemon "$IDLE_PID"
echo "KWin: swayidle starts the show, a key ends it"

# The idle launcher, through KWin's ext-idle-notify, as the compositor's user
# on a session bus of its own: the show after its TIME, a key ends it, and the
# launcher goes on.
from=$(now_us)
press_key "$KEY_A"
start_launcher --after 2s
no_show_for 1.5 "$from" || fail "the launcher started a show within 1.5 s of the last input"
wait_for_show 60 "idle launcher on KWin"
wait_until 60 stage_shown || fail "the launcher's show shows no stage: $(cat "$WORK/launcher.err")"
press_key "$KEY_A"
wait_show_gone "$SHOW_PID" 30 "idle launcher on KWin, after a key"
launcher_alive || fail "the launcher ended with the show on KWin"
kill -TERM "$LAUNCHER_PID"
status=0
wait "$LAUNCHER_SESSION_PID" || status=$?
[ "$status" -eq 0 ] || fail "the launcher on KWin: SIGTERM, status $status"
echo "KWin: the idle launcher starts the show, a key ends it"

# A window opened while the show plays, as a video player's is, takes the
# keyboard on KWin: the show gives way (status 3) rather than stay over it
# with the keys going to the window.
start_saver /s
wait_until 60 stage_shown || fail "the show did not start: $(cat "$WORK/saver.err")"
mkfifo "$WORK/window.in"
"$IDLE_INHIBITOR" <"$WORK/window.in" >"$WORK/window.out" 2>&1 &
STARTED+=("$!")
exec {window_in}>"$WORK/window.in"
wait_until 30 grep -q ready "$WORK/window.out" || fail "the window did not open: $(cat "$WORK/window.out")"
expect_exit "$SAVER_PID" 10 "a window taking the keyboard on KWin" 3
exec {window_in}>&-
echo "KWin: a window taking the keyboard, the show gives way"
stop_compositor
echo PASS
