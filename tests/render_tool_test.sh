#!/usr/bin/env bash
# The render tool from outside: bad arguments get one line on stderr, status 2
# and no output; frames are 640 x 480 8-bit RGB PNGs, one per tick; the trace
# keeps its line format.
render=$1
. "$(dirname "$0")/checks.sh"

# Each bad command line: status 2, exactly one line on stderr, nothing on
# stdout, nothing written.
bad_lines=(
  "--frobnicate"
  "--ticks"
  "--ticks 0"
  "--ticks -3"
  "--ticks 12abc"
  "--ticks 1.5"
  "--screen 0x480"
  "--screen 640x0"
  "--screen 640"
  "--screen x480"
  "--screen 640x480x2"
  "--screen -640x480"
  "--png"
  "--png $work/missing-parent/frames"
  "--png $work/file.txt"
  "--trace extra"
  "--gif"
  "--gif $work/missing-parent/a.gif"
  "--gif $work"
  "--scale 0.5"
  "--every 2"
  "--gif $work/a.gif --scale 0"
  "--gif $work/a.gif --scale 4.5"
  "--gif $work/a.gif --scale nan"
  "--gif $work/a.gif --scale -1"
  "--gif $work/a.gif --every 0"
  "--gif $work/a.gif --every 4370"
  "--gif $work/a.gif --every 1.5"
)
touch "$work/file.txt"
for line in "${bad_lines[@]}"; do
  args=($line)
  [[ "$line" == *--png* ]] || args+=(--png "$work/out")
  "$render" "${args[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null
  status=$?
  [ "$status" -eq 2 ] || fail "'$line' exited $status, not 2"
  [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "'$line' wrote $(wc -l <"$work/stderr") lines on stderr"
  [ -s "$work/stdout" ] && fail "'$line' wrote on stdout"
  [ -e "$work/out" ] && { fail "'$line' created the frame folder"; rm -rf "$work/out"; }
  [ -e "$work/missing-parent" ] && fail "'$line' created a folder"
  [ -n "$(find "$work" -name '*.gif*')" ] && { fail "'$line' left $(find "$work" -name '*.gif*')"; rm -f "$work"/*.gif* "$work"/.*.gif*; }
done

# --help lists every option on stdout; --version names the program. Both end
# with status 0 and nothing on stderr, whatever follows them.
options=(--ticks --screen --trace --png --gif --scale --every --help --version)
for line in "--help" "--version" "--ticks 3 --help --frobnicate" "--version --ticks -1"; do
  "$render" $line >"$work/stdout" 2>"$work/stderr"
  status=$?
  [ "$status" -eq 0 ] || fail "'$line' exited $status"
  [ -s "$work/stderr" ] && fail "'$line' wrote on stderr: $(head -1 "$work/stderr")"
  if [[ "$line" == *--help* ]]; then
    for option in "${options[@]}"; do
      grep -q -- "^  $option\b" "$work/stdout" || fail "'$line' does not list $option"
    done
  else
    grep -qxE 'noctiva2-render [0-9]+\.[0-9]+\.[0-9]+' "$work/stdout" || fail "'$line' printed: $(cat "$work/stdout")"
  fi
done
chmod 500 "$work" 2>/dev/null
if [ "$(id -u)" -ne 0 ]; then
  "$render" --png "$work/sub" >/dev/null 2>&1
  [ $? -eq 2 ] || fail "an unwritable folder was accepted"
fi
chmod 700 "$work"

# Frames: one per tick, 640 x 480, 8-bit RGB, not interlaced.
"$render" --ticks 3 --png "$work/frames" >"$work/stdout" 2>"$work/stderr" || fail "--png run failed"
[ -s "$work/stdout" ] && fail "--png without --trace printed on stdout"
[ "$(ls "$work/frames")" = "$(printf 'frame-000001.png\nframe-000002.png\nframe-000003.png')" ] ||
  fail "frames: $(ls "$work/frames" | tr '\n' ' ')"
header=$(od -An -tx1 -j16 -N13 "$work/frames/frame-000001.png" | tr -d ' \n')
[ "$header" = "00000280000001e00802000000" ] || fail "frame header $header"

# Trace: every line has one of the six forms; one loop on a large screen.
"$render" --trace --screen 1920x1080 >"$work/trace" || fail "--trace run failed"
pattern='^(tick [0-9]+ [0-9]+ [0-9]+|clear [04]|place [012]|shake -?[0-4] -?[0-2] -?[0-4] -?[0-2]|blt (logo|dorotabo|kyokotsu) [a-z]+ ([0-9]+|-) -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ 0x(CC0020|8800C0|660040)|present -?[0-9]+ -?[0-9]+)$'
bad=$(grep -vcE "$pattern" "$work/trace")
[ "$bad" -eq 0 ] || fail "$bad trace lines out of format, first: $(grep -vE "$pattern" "$work/trace" | head -1)"
[ "$(grep -c '^tick ' "$work/trace")" -eq 362 ] || fail "default run is not 362 ticks"
[ "$(tail -n +1 "$work/trace" | grep -m1 '^present')" = "present 1280 300" ] || fail "first present"
[ "$(grep '^tick ' "$work/trace" | tail -1)" = "tick 362 50 53" ] || fail "last tick: $(grep '^tick ' "$work/trace" | tail -1)"

finish "render tool"
