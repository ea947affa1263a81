# Noctiva2.SCR's command line under Wine, as the host hands it over: only the
# exact switches start something; every other argument string ends the program
# at once, without a window.
source "$(dirname "$0")/lib.sh"

start_xvfb 800x600
make_prefix

for arguments in "" " " "/p 1234" "/s " "/S /c" "/c:1234" "/a" "-s" "s" "/ s" "//s" "/ｓ"; do
  status=$(run_saver_within 20000 "$arguments")
  [ "$status" -eq 0 ] || fail "'$arguments' did not end at once (status $status): $(tail -n 3 "$WORK/run.out")"
  has_window BackGround && fail "'$arguments' opened the show"
done

for mode in /S /s; do
  start_saver "$mode"
  wait_for_window BackGround
  xdotool key Escape
  expect_exit "$SAVER_PID" 30 "$mode"
done
for mode in /C /c; do
  start_saver "$mode"
  wait_for_window "Noctivaスクリーンセーバー"
  xdotool key Return
  expect_exit "$SAVER_PID" 30 "$mode"
done
echo PASS
