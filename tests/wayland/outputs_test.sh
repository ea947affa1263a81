# Outputs coming while the show runs on a headless sway: each output added is
# black at once, and the stage stays on the first output, drawing on. A key
# still ends the show. (Sway's headless outputs cannot be taken away again, so
# an output going is not tried here.)
source "$(dirname "$0")/lib.sh"

# True when the output shows black but for the stage at WxH+X+Y, which is not black.
shows_stage() {
  local output=$1 x=$2 y=$3
  output_shot "$output" "$WORK/stage.png" && black_outside "$WORK/stage.png" "$x" "$y" 640 480 &&
    ! all_black "$WORK/stage.png"
}
has_output() { swaymsg -t get_outputs -r | grep -q "\"name\": \"$1\""; }

start_sway 1024x768
start_saver /s
wait_until 60 shows_stage HEADLESS-1 384 144 ||
  fail "no stage on the first output ($(cat "$WORK/saver.err"))"

for added in HEADLESS-2 HEADLESS-3; do
  swaymsg create_output >/dev/null || fail "sway made no output $added"
  wait_until 30 has_output "$added" || fail "no output $added"
  wait_until 30 output_black "$added" || fail "the output added, $added, is not black"
  # The stage stays where it was and goes on drawing.
  output_shot HEADLESS-1 "$WORK/before.png"
  changed() {
    output_shot HEADLESS-1 "$WORK/after.png"
    [ "$(region_hash "$WORK/before.png" 640x480+384+144)" != \
      "$(region_hash "$WORK/after.png" 640x480+384+144)" ]
  }
  wait_until 60 changed || fail "the stage stopped drawing once $added came"
  shows_stage HEADLESS-1 384 144 || fail "the first output is not black but for the stage (the pointer?)"
  echo "$added: black; the stage draws on on HEADLESS-1"
done
cp "$WORK/after.png" "$WORK/first-output.png"

wtype -s 300 a
expect_exit "$SAVER_PID" 30 "key after the outputs came"
[ -s "$WORK/saver.err" ] && fail "the saver wrote $(cat "$WORK/saver.err")"
stop_compositor
echo PASS
