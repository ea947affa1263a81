# The show's checks on a desktop compositor with two outputs, shared by its
# tests. The test defines, for its compositor:
#   shot_of OUTPUT FILE   that output, pointer included, as a PNG file
#   press_key CODE        a press and release of an evdev key code
#   move_pointer          a small relative motion of the pointer
#   press_button          a press and release of the left button
# and sets FIRST and SECOND (the outputs' names) and FIRST_SIZE (WxH).

KEY_ENTER=28
KEY_A=30

# The screenshots of the frame waits: the first output.
screenshot() { shot_of "$FIRST" "$1"; }

stage_region() {
  local width=${FIRST_SIZE%x*} height=${FIRST_SIZE#*x}
  STAGE_X=$((width - 640)) STAGE_Y=$(((height - 480) / 2))
}

# True when the first output is black but for the stage, which is not.
stage_shown() {
  stage_region
  screenshot "$WORK/up.png" && black_outside "$WORK/up.png" "$STAGE_X" "$STAGE_Y" 640 480 &&
    ! all_black "$WORK/up.png"
}
second_black() { shot_of "$SECOND" "$WORK/second.png" && all_black "$WORK/second.png"; }

start_show() {
  start_saver /s
  wait_until 60 stage_shown || fail "$1: the show did not cover the first output ($(cat "$WORK/saver.err"))"
}

# The show's look: on the first output exactly what the renderer draws for one
# of its first frames, at the show's placement, and black (the pointer too)
# everywhere else; the second output all black. Then the show's ends: two
# motions leave it running and the third ends it; so do a key and a button.
# The test's pointer must be over the black, off the stage, at the start.
check_show() {
  local what=$1
  load_frames 120
  stage_region
  start_saver /s
  # The pointer, drawn into the screenshots, would show as a pixel that is not black.
  expect_first_frames "$what" "$FIRST_SIZE"
  cp "$WORK/shot.png" "$WORK/first-output.png"
  wait_until 30 second_black || fail "$what: the second output is not black"
  echo "$what: $SECOND black"

  move_pointer
  move_pointer
  # Give the saver time to see them; a slow machine only makes this weaker.
  sleep 1
  is_gone "$SAVER_PID" && fail "$what: the show ended after two motions"
  move_pointer
  expect_exit "$SAVER_PID" 30 "$what: third motion"

  start_show "$what, key"
  press_key "$KEY_A"
  expect_exit "$SAVER_PID" 30 "$what: key"

  start_show "$what, button"
  press_button
  expect_exit "$SAVER_PID" 30 "$what: button"
  [ -s "$WORK/saver.err" ] && fail "$what: the saver wrote $(cat "$WORK/saver.err")"
  echo "$what: ended by the third motion, a key and a button"
}

# The about dialog: drawn on the first output (its black client area with the
# OK button's face), and Enter ends it.
dialog_shown() {
  screenshot "$WORK/dialog.png" &&
    [ "$(convert "$WORK/dialog.png" -fill black +opaque '#D4D0C8' -fill white -opaque '#D4D0C8' \
      -format '%[fx:int(mean * w * h + 0.5)]' info:)" -gt 500 ]
}
check_dialog() {
  local what=$1
  start_saver /c
  wait_until 60 dialog_shown || fail "$what: no dialog drawn ($(cat "$WORK/saver.err"))"
  cp "$WORK/dialog.png" "$WORK/dialog-shown.png"
  press_key "$KEY_ENTER"
  expect_exit "$SAVER_PID" 30 "$what: Enter on the dialog"
  [ -s "$WORK/saver.err" ] && fail "$what: the saver wrote $(cat "$WORK/saver.err")"
  echo "$what: the dialog shows, Enter ends it"
}
