# An X server with several monitors: Xorg with the dummy video driver, whose
# RandR outputs (DUMMY0, DUMMY1) are the monitors Wine takes. Runs as root and
# needs no terminal; its root is made grey, so that what a window leaves
# uncovered shows.
#
#   start_dummy_xorg FOLDER SIZE0 [SIZE1 PLACE]
#
# DUMMY0 is the primary monitor, of SIZE0 (WxH); DUMMY1, of SIZE1, lies PLACE
# ("RightOf" or "LeftOf") of it, or is off without SIZE1. The server takes a
# free display number, keeps its files in FOLDER, and is left to the caller to
# end by its PID: sets XORG_PID and DISPLAY.

# The Monitor section of one output, its one mode computed by gtf.
dummy_monitor_section() {
  local name=$1 size=$2
  shift 2
  local timing
  timing=$(gtf "${size%x*}" "${size#*x}" 60 | awk '/Modeline/ { $1 = ""; $2 = ""; print }')
  printf 'Section "Monitor"\n  Identifier "%s"\n  HorizSync 5-1000\n  VertRefresh 5-200\n' "$name"
  printf '  Modeline "%s" %s\n  Option "PreferredMode" "%s"\n' "$size" "$timing" "$size"
  local option
  for option in "$@"; do printf '  Option %s\n' "$option"; done
  printf 'EndSection\n'
}

start_dummy_xorg() {
  local folder=$1 size0=$2 size1=${3:-} place=${4:-} width height number
  width=${size0%x*} height=${size0#*x}
  {
    printf 'Section "ServerFlags"\n  Option "AutoAddDevices" "false"\n'
    printf '  Option "AllowEmptyInput" "true"\nEndSection\n'
    printf 'Section "Device"\n  Identifier "card"\n  Driver "dummy"\n  VideoRam 262144\n'
    printf '  Option "Monitor-DUMMY0" "primary"\n  Option "Monitor-DUMMY1" "other"\nEndSection\n'
    dummy_monitor_section primary "$size0" '"Primary" "true"'
    if [ -n "$size1" ]; then
      dummy_monitor_section other "$size1" '"Enable" "true"' "\"$place\" \"primary\""
      width=$((width + ${size1%x*}))
      [ "${size1#*x}" -le "$height" ] || height=${size1#*x}
    else
      dummy_monitor_section other "$size0" '"Enable" "false"'
    fi
    printf 'Section "Screen"\n  Identifier "screen"\n  Device "card"\n  Monitor "primary"\n'
    printf '  DefaultDepth 24\n  SubSection "Display"\n    Depth 24\n'
    printf '    Virtual %d %d\n  EndSubSection\nEndSection\n' "$width" "$height"
  } >"$folder/xorg.conf"
  rm -f "$folder/xorg.displayfd"
  mkfifo "$folder/xorg.displayfd"
  Xorg -displayfd 3 -config "$folder/xorg.conf" -noreset -nolisten tcp -novtswitch -sharevts \
    -logfile "$folder/xorg.log" 3>"$folder/xorg.displayfd" >/dev/null 2>&1 &
  XORG_PID=$!
  if ! read -r -t 30 number <"$folder/xorg.displayfd"; then
    echo "Xorg did not start: $(tail -3 "$folder/xorg.log" 2>/dev/null)" >&2
    return 1
  fi
  export DISPLAY=":$number"
  xsetroot -solid grey
}
