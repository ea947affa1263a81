#!/usr/bin/env bash
# The render tool of another architecture (arm64, armhf), run under emulation,
# draws what the build machine's draws: its trace of one whole loop of the show
# and that loop's PNG frames are the same bytes. armhf's char is unsigned and
# its size_t 32 bits wide: faults a build for this machine cannot show.
#   render_test.sh RENDER NATIVE_RENDER   (RENDER: a command running it emulated)
render=$1
native=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
export ASAN_OPTIONS=detect_leaks=0

"$native" --trace --png "$work/native" >"$work/native.trace" || fail "the build machine's render tool failed"
"$render" --trace --png "$work/target" >"$work/target.trace" 2>"$work/err" ||
  fail "the render tool failed: $(head -c 300 "$work/err")"
[ -s "$work/err" ] && fail "the render tool said: $(head -c 300 "$work/err")"
[ "$(grep -c '^tick ' "$work/native.trace")" -eq 362 ] || fail "the trace is not one loop of 362 ticks"
cmp "$work/native.trace" "$work/target.trace" ||
  fail "the traces differ: $(diff "$work/native.trace" "$work/target.trace" | head -3 | tr '\n' ' ')"
[ "$(ls "$work/native" | wc -l)" -eq 362 ] || fail "the build machine's render tool wrote $(ls "$work/native" | wc -l) frames"
differing=$(cd "$work/native" && for frame in *; do cmp -s "$frame" "$work/target/$frame" || echo "$frame"; done)
[ -z "$differing" ] || fail "$(wc -l <<<"$differing") frames differ, the first $(head -1 <<<"$differing")"
[ "$(ls "$work/target" | wc -l)" -eq 362 ] || fail "the render tool wrote $(ls "$work/target" | wc -l) frames"
finish "render under emulation"
