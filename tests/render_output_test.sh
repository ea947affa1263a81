#!/usr/bin/env bash
# The render tool never loses output silently: a write that fails (standard
# output closed or on /dev/full, a frame or the GIF on a full disk) is one line
# on stderr and a non-zero status, and leaves no partial file behind. A full
# disk is played by /dev/full and by a file size limit (ulimit -f, with the
# signal it raises ignored so that the write fails with EFBIG instead).
render=$1
. "$(dirname "$0")/checks.sh"

# Each case: name | shell command ($render, $out: an empty folder) | status.
cases=(
  "trace, stdout closed|\"\$render\" --trace --ticks 50 >&-|1"
  "trace, stdout full|\"\$render\" --trace --ticks 50 >/dev/full|1"
  "help, stdout full|\"\$render\" --help >/dev/full|1"
  "version, stdout closed|\"\$render\" --version >&-|1"
  "trace and gif, stdout closed|\"\$render\" --trace --ticks 2 --gif \$out/a.gif >&-|1"
  "png, second frame on a full device|ln -s /dev/full \$out/frame-000002.png; \"\$render\" --ticks 3 --png \$out|1"
  "gif on a full device|\"\$render\" --ticks 3 --gif /dev/full|1"
  "png, disk full|(trap '' XFSZ; ulimit -f 40; exec \"\$render\" --ticks 30 --png \$out)|1"
  "gif, disk full|(trap '' XFSZ; ulimit -f 40; exec \"\$render\" --ticks 30 --gif \$out/a.gif)|1"
  "gif, disk full, older file kept|echo older >\$out/a.gif; (trap '' XFSZ; ulimit -f 40; exec \"\$render\" --ticks 30 --gif \$out/a.gif)|1"
  "gif through a link, disk full|ln -s \$out/real.gif \$out/a.gif; (trap '' XFSZ; ulimit -f 40; exec \"\$render\" --ticks 30 --gif \$out/a.gif)|1"
  "png, stdout closed, no trace|\"\$render\" --ticks 2 --png \$out >&-|0"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r name command expected <<<"$entry"
  out="$work/out"
  rm -rf "$out" && mkdir "$out"
  render="$render" out="$out" bash -c "$command" 2>"$work/stderr"
  status=$?
  lines=$(wc -l <"$work/stderr")
  if [ "$expected" -eq 0 ]; then
    [ "$status" -eq 0 ] || fail "$name: status $status"
    [ "$lines" -eq 0 ] || fail "$name: stderr: $(head -1 "$work/stderr")"
  else
    [ "$status" -ne 0 ] || fail "$name: status 0"
    [ "$lines" -eq 1 ] || fail "$name: $lines lines on stderr: $(tr '\n' '|' <"$work/stderr")"
    grep -q '^noctiva2-render: ' "$work/stderr" || fail "$name: $(head -1 "$work/stderr")"
  fi
  # What is left is whole: no temporary files, every frame a complete PNG,
  # a GIF either complete or the older file untouched.
  leftovers=$(find "$out" -name '.*' -type f)
  [ -z "$leftovers" ] || fail "$name: left $leftovers"
  for frame in "$out"/frame-*.png; do
    [ -L "$frame" ] || [ ! -e "$frame" ] || identify -regard-warnings "$frame" >/dev/null 2>&1 ||
      fail "$name: $(basename "$frame") is not a whole PNG"
  done
  if [[ "$name" == *"older file kept"* ]]; then
    [ "$(cat "$out/a.gif")" = older ] || fail "$name: the older file was changed"
  elif [ -e "$out/a.gif" ] || [ -e "$out/real.gif" ]; then
    fail "$name: a partial GIF is left"
  fi
done
# A run ended by a signal leaves no unfinished file: not the GIF's, not a
# frame's. (SIGINT cannot be sent here: a script's background jobs ignore it.)
for signal in TERM HUP; do
  rm -rf "$work/sig" && mkdir "$work/sig"
  "$render" --ticks 1000000 --gif "$work/sig/a.gif" --png "$work/sig" 2>/dev/null &
  pid=$!
  for _ in $(seq 100); do [ -e "$work/sig/frame-000002.png" ] && break; sleep 0.1; done
  kill "-$signal" "$pid"
  wait "$pid" 2>/dev/null
  status=$?
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: status $status"
  leftovers=$(find "$work/sig" -name '.*' -type f)
  [ -z "$leftovers" ] || fail "SIG$signal left $leftovers"
done
# A closed pipe: the trace's reader went away.
rm -rf "$work/sig" && mkdir "$work/sig"
"$render" --trace --ticks 1000000 --gif "$work/sig/a.gif" 2>/dev/null | head -c 100 >/dev/null
[ -z "$(find "$work/sig" -type f)" ] || fail "SIGPIPE left $(find "$work/sig" -type f)"

# The frame before the failing one is kept; the tool stopped at the failure.
mkdir "$work/f" && ln -s /dev/full "$work/f/frame-000002.png"
"$render" --ticks 3 --png "$work/f" 2>/dev/null
[ -s "$work/f/frame-000001.png" ] || fail "the frame before the failure is gone"
[ -e "$work/f/frame-000003.png" ] && fail "frames were written after the failure"

finish "render output failures"
