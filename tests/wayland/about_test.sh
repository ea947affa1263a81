# The about dialog on Wayland: on a headless sway, a toplevel window titled
# "Noctivaスクリーンセーバー" (framed by sway), 303 x 199, drawn as on X11;
# Return, a click on OK and closing it end it, other keys do nothing. On cage,
# which frames nothing, the dialog draws its own title strip.
source "$(dirname "$0")/lib.sh"

title="Noctivaスクリーンセーバー"

# The dialog's client area on the screen, "X Y W H", from sway's tree.
dialog_rect() {
  swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == "noctiva2" and node.get("name") == sys.argv[1]:
        r, w = node["rect"], node["window_rect"]
        print(r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$title"
}
open_dialog() {
  start_saver /c
  wait_until 60 eval '[ -n "$(dialog_rect)" ]' ||
    fail "$1: no window titled $title ($(cat "$WORK/saver.err"))"
  read -r x y w h <<<"$(dialog_rect)"
}
# True when the client area shows the dialog: a black background, and text.
shows_dialog() {
  screenshot "$WORK/dialog.png" || return 1
  convert "$WORK/dialog.png" -crop "${w}x${h}+$x+$y" +repage "$WORK/client.png"
  [ "$(convert "$WORK/client.png" -crop 1x1+2+2 -format '%[hex:p{0,0}]' info:)" = 000000 ] &&
    [ "$(convert "$WORK/client.png" -format %k info:)" -gt 20 ]
}

start_sway 1024x768
open_dialog "layout"
[ "$w" -eq 303 ] && [ "$h" -eq 199 ] || fail "the dialog's client area is ${w}x$h, not 303x199"
wait_until 30 shows_dialog || fail "the dialog shows no black client area with text"
# Same look as on X11: the OK button's face where the button is.
[ "$(convert "$WORK/client.png" -crop 1x1+125+157 -format '%[hex:p{0,0}]' info:)" = D4D0C8 ] ||
  fail "no OK button at 120,152"
echo "dialog at $x,$y, ${w}x$h"

# Keys other than Enter and Space do nothing. (This sway gives a virtual
# keyboard its own keymap: wtype's keys 1 to 27 come as Esc, digits and
# letters, and the 28th as Return.)
padding=abcdefghijklmnopqrstuvwxyz0
wtype -s 300 "$padding"
sleep 0.5
is_gone "$SAVER_PID" && fail "a key other than Enter or Space closed the dialog"
wtype -s 300 "$padding" -k Return
expect_exit "$SAVER_PID" 30 "Return"

# A click on OK: a press and a release over it.
open_dialog "click"
wait_until 30 shows_dialog || fail "click: the dialog is not drawn"
swaymsg seat seat0 cursor set $((x + 150)) $((y + 168)) >/dev/null
swaymsg seat seat0 cursor press button1 >/dev/null
swaymsg seat seat0 cursor release button1 >/dev/null
expect_exit "$SAVER_PID" 30 "click on OK"

# Closing the window.
open_dialog "close"
swaymsg "[app_id=noctiva2] kill" >/dev/null
expect_exit "$SAVER_PID" 30 "closing the window"
[ -s "$WORK/saver.err" ] && fail "the dialog wrote $(cat "$WORK/saver.err")"

# Without server-side frames: the dialog's own title strip above the client area.
start_cage
start_saver /c
strip_drawn() {
  screenshot "$WORK/cage.png" &&
    [ "$(convert "$WORK/cage.png" -crop 1x1+40+2 -format '%[hex:p{0,0}]' info:)" = 000080 ] &&
    [ "$(convert "$WORK/cage.png" -crop 1x1+292+10 -format '%[hex:p{0,0}]' info:)" != 000080 ]
}
wait_until 60 strip_drawn || fail "cage: no title strip with a close box ($(cat "$WORK/saver.err"))"
kill -TERM "$SAVER_PID"
expect_exit "$SAVER_PID" 30 "cage: SIGTERM"
stop_compositor
echo PASS
