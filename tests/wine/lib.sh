# Helpers for the tests of the Windows program under Wine: a fresh Wine prefix
# (32-bit, or 64-bit for a 64-bit build) and a private virtual X server per test,
# programs started through the launcher with an exact command line, waits with
# deadlines and screenshots. Every Wine call is bounded by `timeout`; nothing is
# asserted about durations.
set -euo pipefail

BUILD=${1:?path to the Windows build folder}
RENDER=${2:-}
SCR="$BUILD/Noctiva2.SCR"
LAUNCH="$BUILD/noctiva2-launch.exe"
WORK=$(mktemp -d)
XVFB_PID=
declare -a STARTED=()

# The program's processor, from its PE header: 014c for 32-bit x86, 8664 for x86-64.
pe_machine() {
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' '
}

# Wine starts a 32-bit program through a 32-bit x86 loader, which a kernel built
# without 32-bit support cannot run at all. On such a machine a 32-bit build's
# tests are skipped (status 77), with the reason, rather than failed for a cause
# outside the program; scripts/test hands them a 64-bit build there instead.
if [ "$(pe_machine "$SCR")" = 014c ] && [ -e /lib/ld-linux.so.2 ] &&
  ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
  echo "SKIP: this machine's kernel runs no 32-bit x86 programs, so Wine cannot run $SCR"
  rm -rf "$WORK"
  exit 77
fi

export WINEPREFIX="$WORK/prefix" WINEARCH=win32 WINEDEBUG=-all
# No Mono or Gecko installer, and no menu entries written into the home folder.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
unset WINELOADER WINESERVER
# A 64-bit build runs in a 64-bit prefix on Wine's 64-bit loader and server
# alone: the usual commands would reach for the 32-bit loader first.
if [ "$(pe_machine "$SCR")" = 8664 ]; then
  export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver64
  mkdir "$WORK/bin"
  printf '#!/bin/sh\nexec /usr/lib/wine/wine64 "$@"\n' >"$WORK/bin/wine"
  printf '#!/bin/sh\nexec /usr/lib/wine/wine64 wineboot.exe "$@"\n' >"$WORK/bin/wineboot"
  printf '#!/bin/sh\nexec /usr/lib/wine/wineserver64 "$@"\n' >"$WORK/bin/wineserver"
  chmod +x "$WORK/bin/"*
  export PATH="$WORK/bin:$PATH"
fi

cleanup() {
  local pid
  for pid in "${STARTED[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../window/x_session.sh"

# A fresh prefix: no window manager is needed (Wine places and destroys its
# windows itself); Wine's symbol face draws the frame's close box, and the
# Mincho face stands in for the dialog's Japanese face and for the system's UI
# face (Tahoma), so that the caption shows its Japanese too.
make_prefix() {
  timeout 180 wineboot -i >"$WORK/wineboot.log" 2>&1 || fail "wineboot: $(tail -3 "$WORK/wineboot.log")"
  ln -s /usr/share/wine/fonts/marlett.ttf /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf \
    "$WINEPREFIX/drive_c/windows/Fonts/"
  {
    printf '\xff\xfe'
    iconv -f UTF-8 -t UTF-16LE <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"ＭＳ 明朝"="IPAMincho"
"Tahoma"="IPAMincho"
REG
  } >"$WORK/settings.reg"
  timeout 60 wine regedit /S "$(winepath_of "$WORK/settings.reg")" >"$WORK/regedit.log" 2>&1 ||
    fail "regedit: $(cat "$WORK/regedit.log")"
}

# The Windows path of a file, on Wine's drive Z:.
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }

# Starts Noctiva2.SCR with the exact argument string through the launcher, in
# the background; sets SAVER_PID (the launcher, which ends with the program).
start_saver() {
  timeout 300 wine "$LAUNCH" "$(winepath_of "$SCR")" "$1" >"$WORK/saver.out" 2>&1 &
  SAVER_PID=$!
  STARTED+=("$SAVER_PID")
}

# Runs Noctiva2.SCR with the argument string and waits up to `ms` for it to
# end; prints the launcher's status (124 when the program still ran).
run_saver_within() {
  local status=0
  timeout 120 wine "$LAUNCH" --within "$1" "$(winepath_of "$SCR")" "$2" >"$WORK/run.out" 2>&1 ||
    status=$?
  echo "$status"
}

is_gone() { ! kill -0 "$1" 2>/dev/null; }

# Waits up to `seconds` for the program started last to end with status 0.
expect_exit() {
  local pid=$1 seconds=$2 what=$3 status=0
  wait_until "$seconds" is_gone "$pid" || fail "$what: the program did not end"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$what: exit status $status ($(cat "$WORK/saver.out"))"
}

expect_running() { kill -0 "$1" 2>/dev/null || fail "$2: the program ended"; }

# Waits until the program's window shows and has the keyboard focus.
wait_for_window() {
  wait_until 60 has_focus "$1" || fail "no focused window $1"
}

pointer_pixels() { python3 "$(dirname "${BASH_SOURCE[0]}")/../window/cursor_pixels.py"; }
pointer_hidden() { [ "$(pointer_pixels)" -eq 0 ]; }

# True when the window's 32 x 32 icon shows exactly the painter's icon file.
has_icon() {
  xprop -id "$(window_id "$1")" -f _NET_WM_ICON 32x ' $0+' _NET_WM_ICON >"$WORK/icon.txt"
  [ "$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/window_icon.py" "$WORK/icon.txt" \
    "$(dirname "${BASH_SOURCE[0]}")/../../pictures/icons/$2")" = 0 ]
}

screenshot() { xwd -root -silent | convert xwd:- "png:$1"; }

# A hash of the pixels of a region (WxH+X+Y) of an image, colour channels only.
region_hash() { convert "$1" -crop "$2" +repage -depth 8 rgb:- | sha1sum | cut -d' ' -f1; }

# Renders the show's first `count` frames and indexes them by the hash of
# their pixels: frame_of[HASH] is the number of the first frame that looks so.
declare -A frame_of=()
load_frames() {
  local count=$1 n=0 frame hash
  : "${RENDER:?path to noctiva2-render}"
  "$RENDER" --ticks "$count" --png "$WORK/frames" >/dev/null
  for frame in "$WORK"/frames/frame-*.png; do
    n=$((n + 1))
    hash=$(region_hash "$frame" 640x480+0+0)
    [ -n "${frame_of[$hash]:-}" ] || frame_of[$hash]=$n
  done
  [ "$n" -eq "$count" ] || fail "the renderer wrote $n frames"
}

# Number of pixels of exactly this colour (R,G,B) in a region of an image.
colour_count() {
  convert "$1" -crop "$2" +repage -depth 8 txt:- | grep -c "($3)" || true
}
