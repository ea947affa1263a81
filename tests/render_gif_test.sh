#!/usr/bin/env bash
# The render tool's animated GIF: it decodes, has one frame per tick asked for
# (or per Nth tick) held 15/100 s per tick, loops forever, keeps every grey of
# the stage exactly (the frames equal the PNG frames of the same ticks), and
# scales: whole factors as crisp copies, reductions by area.
render=$1
. "$(dirname "$0")/checks.sh"
differing() { compare -metric AE "$1" "$2" null: 2>&1; }

"$render" --ticks 7 --png "$work/png" >/dev/null || fail "--png run failed"

# Each case: arguments | frames | delay | size | ticks whose PNG frames the
# coalesced GIF frames equal (at scale 1).
cases=(
  "--ticks 5|5|15|640x480|1 2 3 4 5"
  "--ticks 7 --every 3|3|45|640x480|1 4 7"
  "--ticks 1 --every 4369|1|65535|640x480|1"
  "--ticks 2 --scale 0.5|2|15|320x240|"
  "--ticks 1 --scale 2|1|15|1280x960|"
  "--ticks 1 --scale 0.01|1|15|6x5|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r args frames delay size ticks <<<"$entry"
  gif="$work/a.gif"
  rm -f "$gif" "$work"/c-*.png
  "$render" $args --gif "$gif" >"$work/stdout" 2>"$work/stderr" || fail "'$args' failed"
  [ -s "$work/stdout" ] && fail "'$args' printed on stdout"
  [ -s "$work/stderr" ] && fail "'$args': $(head -1 "$work/stderr")"
  identify "$gif" >/dev/null 2>&1 || { fail "'$args': the GIF does not decode"; continue; }
  [ "$(identify "$gif" | wc -l)" -eq "$frames" ] || fail "'$args': $(identify "$gif" | wc -l) frames"
  delays=$(identify -format '%T\n' "$gif" | sort -u | tr '\n' ' ')
  [ "$delays" = "$delay " ] || fail "'$args': delays $delays"
  [ "$(identify -format '%Wx%H\n' "$gif" | sort -u)" = "$size" ] || fail "'$args': size"
  # One table of 256 entries, every one a grey.
  verbose=$(identify -verbose "$gif[0]")
  grep -q 'Colormap entries: 256$' <<<"$verbose" || fail "'$args': not a table of 256"
  grep -q 'Type: Grayscale$' <<<"$verbose" || fail "'$args': not grey"
  head -c 6 "$gif" | grep -q GIF89a || fail "'$args': not GIF89a"
  grep -q NETSCAPE2.0 "$gif" || fail "'$args': does not loop"
  convert "$gif" -coalesce "$work/c-%d.png"
  k=0
  for tick in $ticks; do
    png=$(printf '%s/png/frame-%06d.png' "$work" "$tick")
    [ "$(differing "$work/c-$k.png" "$png")" = 0 ] || fail "'$args': frame $k differs from tick $tick"
    k=$((k + 1))
  done
done

# Written to standard output, redirected to a file: /dev/stdout is written in
# place, never replaced.
"$render" --ticks 2 --gif /dev/stdout >"$work/stdout.gif" || fail "--gif /dev/stdout failed"
[ "$(identify "$work/stdout.gif" 2>/dev/null | wc -l)" -eq 2 ] || fail "--gif /dev/stdout: not 2 frames"
[ -L /dev/stdout ] || [ -c /dev/stdout ] || fail "/dev/stdout was replaced"

# Whole enlargements are the PNG frame's pixels repeated; a reduction keeps the
# frame's mean grey (area averaging), within a small rounding.
"$render" --ticks 1 --scale 2 --gif "$work/big.gif"
convert "$work/png/frame-000001.png" -sample 200% "$work/big.png"
[ "$(differing "$work/big.gif[0]" "$work/big.png")" = 0 ] || fail "--scale 2 is not a crisp enlargement"
"$render" --ticks 1 --scale 0.5 --gif "$work/half.gif"
mean() { convert "$1" -colorspace Gray -format '%[fx:mean*255]' info:; }
awk -v a="$(mean "$work/half.gif[0]")" -v b="$(mean "$work/png/frame-000001.png")" \
  'BEGIN { exit !(a - b < 1 && b - a < 1) }' || fail "--scale 0.5 changed the mean grey"

# The README's preview (scripts/preview) stays a decodable GIF of at most 2 MB.
preview="$(dirname "$0")/../docs/preview.gif"
[ "$(stat -c %s "$preview")" -le $((2 * 1024 * 1024)) ] || fail "docs/preview.gif is over 2 MB"
[ "$(identify -format '%Wx%H\n' "$preview" 2>/dev/null | sort -u)" = 640x480 ] ||
  fail "docs/preview.gif does not decode as 640 x 480 frames"

finish "render GIF"
