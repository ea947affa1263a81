# The show on a headless gnome-shell with two virtual monitors. gnome-shell
# starts in its Activities overview, and the show cannot take the screen from
# it: started there, its covers show only as thumbnails in the overview and
# motions and keys do not reach it, and even activated (as an activation token would
# do) they stay there; once the overview closes, the show covers both monitors
# and ends on a key. Started with the overview closed, everything
# holds as on mutter alone: both black, the stage exactly as the renderer draws
# it, the pointer hidden, ended by the third motion, a key or a button; the
# about dialog shows and Enter ends it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/desktop_show.sh"

use_mutter_session

saver_windows() {
  mutter_do eval "global.get_window_actors().filter(a => a.meta_window.get_wm_class() === 'noctiva2').length" &&
    echo "${MUTTER_ANSWER#ok }"
}

start_mutter gnome-shell
press_key 42
move_pointer
wait_until 60 overview_open || fail "gnome-shell did not open its overview at start"

# Started in the overview: one cover per monitor, shown as thumbnails only.
start_saver /s
wait_until 60 eval '[ "$(saver_windows)" = 2 ]' ||
  fail "overview: the show made no two windows ($(cat "$WORK/saver.err"))"
sleep 2
stage_shown && fail "overview: the show covered the first monitor (it could not before)"
screenshot "$WORK/overview.png"
move_pointer
move_pointer
move_pointer
sleep 1
is_gone "$SAVER_PID" && fail "overview: motions reached the show (they could not before)"
# What an activation token (xdg_activation_v1) would bring at best, given by
# mutter itself: the cover gets the focus, and the overview stays open.
mutter_do eval "global.get_window_actors().find(a => a.meta_window.get_wm_class() === 'noctiva2').meta_window.activate(global.get_current_time())" ||
  fail "overview: $MUTTER_ANSWER"
sleep 1
shell_says "global.display.focus_window?.get_wm_class() ?? 'none'" '"noctiva2"' ||
  fail "overview: activated, the cover has no focus ($MUTTER_ANSWER)"
overview_open || fail "overview: activating the cover closed the overview (it did not before)"
stage_shown && fail "overview: activated, the show covered the first monitor (it could not before)"
# A key goes to the overview's search, not to the show.
press_key "$KEY_A"
sleep 1
is_gone "$SAVER_PID" && fail "overview: a key reached the show (it could not before)"
shell_says 'Main.overview.searchEntry.get_text()' '"a"' ||
  fail "overview: the key did not go to the search ($MUTTER_ANSWER)"
echo "overview: the show stays behind the overview, as thumbnails, activated or not; a key goes to the search"
# Once the overview closes, the show covers and a key ends it.
mutter_do eval 'Main.overview.hide()' || fail "overview: $MUTTER_ANSWER"
wait_until 30 overview_closed || fail "the overview did not close"
wait_until 60 stage_shown || fail "overview closed: the show did not cover the first monitor"
wait_until 30 second_black || fail "overview closed: the second monitor is not black"
press_key "$KEY_A"
expect_exit "$SAVER_PID" 30 "overview closed: key"
echo "overview closed: the show covers, a key ends it"

check_show gnome-shell
check_dialog gnome-shell
stop_compositor
echo PASS
