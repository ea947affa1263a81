# The unit and pixel tests that need no window, cross-built for Windows and run
# under Wine: the raster layer, the decoder and the scenes give the same pixels
# there as on Linux.
source "$(dirname "$0")/lib.sh"

make_prefix
status=0
timeout 300 wine "$BUILD/noctiva2_tests_windows.exe" >"$WORK/tests.out" 2>&1 || status=$?
tail -n 40 "$WORK/tests.out"
[ "$status" -eq 0 ] || fail "the Windows unit tests ended with status $status"
grep -q '^\[  PASSED  \]' "$WORK/tests.out" || fail "the Windows unit tests did not all pass"
echo PASS
