# The about dialog: a window titled "Noctivaスクリーンセーバー" with a client area
# of 303 x 199 at 76, 260 and its own icon. Return, Space or a click on OK end
# the program (a held Space when it is let go); Esc and a click on a label do
# nothing.
source "$(dirname "$0")/lib.sh"

title="Noctivaスクリーンセーバー"
start_xvfb 1024x768

open_dialog() {
  start_saver /c
  wait_until 60 has_focus "$title" || fail "$1: no focused window titled $title"
}

open_dialog "layout"
geometry=$(xwininfo -id "$(window_id "$title")")
grep -q "Absolute upper-left X:  76$" <<<"$geometry" || fail "dialog not at X 76"
grep -q "Absolute upper-left Y:  260$" <<<"$geometry" || fail "dialog not at Y 260"
grep -q "Width: 303$" <<<"$geometry" || fail "dialog not 303 wide"
grep -q "Height: 199$" <<<"$geometry" || fail "dialog not 199 high"
xprop -id "$(window_id "$title")" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "dialog has no icon"
# The client area: black, with white and blue text and the grey button.
screenshot "$WORK/dialog.png"
convert "$WORK/dialog.png" -crop 303x199+76+260 +repage "$WORK/client.png"
[ "$(convert "$WORK/client.png" -crop 1x1+2+2 -format '%[hex:p{0,0}]' info:)" = 000000 ] ||
  fail "dialog background is not black"
colours=$(convert "$WORK/client.png" -format %k info:)
[ "$colours" -gt 20 ] || fail "dialog shows almost nothing ($colours colours)"
# The pointer shows over the dialog.
xdotool mousemove $((76 + 20)) $((260 + 180))
pointer_hidden && fail "the pointer is hidden over the dialog"
xdotool key Escape
sleep 1
is_gone "$SAVER_PID" && fail "Esc ended the dialog"
xdotool key Return
expect_exit "$SAVER_PID" 30 "Return"

# Positions in the client area: OK at 120,152 (65 x 33); Label1 at 88,24.
declare -A ending=(
  [space]="xdotool key space"
  [click on OK]="xdotool mousemove $((76 + 150)) $((260 + 168)) click 1"
)
for name in "${!ending[@]}"; do
  open_dialog "$name"
  ${ending[$name]}
  expect_exit "$SAVER_PID" 30 "$name"
done

# A held Space keeps OK pushed through the key's repeats; letting it go ends.
open_dialog "held Space"
xdotool keydown space
sleep 1.5
is_gone "$SAVER_PID" && fail "a held Space ended the dialog before it was let go"
xdotool keyup space
expect_exit "$SAVER_PID" 30 "Space let go after a hold"

open_dialog "click on a label"
xdotool mousemove $((76 + 100)) $((260 + 40)) click 1
sleep 1
is_gone "$SAVER_PID" && fail "a click on a label ended the dialog"
xdotool mousemove $((76 + 150)) $((260 + 168)) click 1
expect_exit "$SAVER_PID" 30 "click on OK after a click on a label"
echo PASS
