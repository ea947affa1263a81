# Noctiva2.SCR /c under Wine: the about dialog with its Japanese caption and
# the painter's head as its icon, its labels in their colours at their places
# on black, the pointer shown and OK holding the focus; Esc, a click on a
# label and a second start do nothing; Enter, Space, a click on OK, the close
# box and the system's close key each end the program.
source "$(dirname "$0")/lib.sh"

start_xvfb 1024x768
make_prefix
caption="Noctivaスクリーンセーバー"

# The client area's top-left corner on the screen.
cx=76 cy=260

# True when the OK button's face is drawn at its place.
ok_button_shown() {
  screenshot "$WORK/now.png"
  [ "$(colour_count "$WORK/now.png" "65x33+$((cx + 120))+$((cy + 152))" 0,0,0)" -lt 400 ]
}

start_saver /c
wait_for_window "$caption"
pointer_hidden && fail "the pointer is hidden over the dialog"
has_icon "$caption" app.bmp || fail "the dialog's icon is not the head of app.bmp"
screenshot "$WORK/dialog.png"
# Label1 and Label4 white, Label2 light blue, Label3 blue, each in its own box.
for check in "133x33+$((cx + 88))+$((cy + 24)) 255,255,255 Label1" \
  "172x18+$((cx + 72))+$((cy + 72)) 128,128,255 Label2" \
  "226x18+$((cx + 40))+$((cy + 120)) 0,0,255 Label3" \
  "105x17+$((cx + 96))+$((cy + 96)) 255,255,255 Label4"; do
  read -r region colour name <<<"$check"
  count=$(colour_count "$WORK/dialog.png" "$region" "$colour")
  [ "$count" -ge 20 ] || fail "$name: only $count pixels of ($colour) in $region"
done
# Black between the labels, and the OK button's face where it belongs.
[ "$(colour_count "$WORK/dialog.png" "40x20+$((cx + 4))+$((cy + 60))" 0,0,0)" -eq 800 ] ||
  fail "the dialog is not black beside the labels"
ok_button_shown || fail "no OK button at its place"

# One instance, whatever the mode of the first.
status=$(run_saver_within 20000 /s)
[ "$status" -eq 0 ] || fail "a start with /s beside the dialog did not end at once ($status)"
has_window BackGround && fail "a start with /s beside the dialog opened the show"
expect_running "$SAVER_PID" "a second start"

xdotool key Escape
xdotool mousemove $((cx + 150)) $((cy + 80)) click 1
sleep 1
expect_running "$SAVER_PID" "Esc and a click on a label"
xdotool key Return
expect_exit "$SAVER_PID" 30 "Enter"

start_saver /c
wait_for_window "$caption"
xdotool key space
expect_exit "$SAVER_PID" 30 "Space"

start_saver /c
wait_for_window "$caption"
# Click only once the button is on the screen, as a person would.
wait_until 30 ok_button_shown || fail "the OK button was never drawn"
xdotool mousemove $((cx + 150)) $((cy + 168)) click 1
expect_exit "$SAVER_PID" 30 "a click on OK"

start_saver /c
wait_for_window "$caption"
xdotool key alt+F4
expect_exit "$SAVER_PID" 30 "the close key"

# The close box sits at the right end of the title bar, above the client area.
start_saver /c
wait_for_window "$caption"
xdotool mousemove $((cx + 303 - 10)) $((cy - 10)) click 1
expect_exit "$SAVER_PID" 30 "the close box"
echo PASS
