#!/usr/bin/env bash
# A settings window package cross-built for another architecture (arm64,
# armhf): named and marked for it; exactly the files the build machine's
# holds; the window built for its processor and finding all its libraries (the
# architecture's loader, run under emulation, lists them); Depends naming the
# same packages as the build machine's, this noctiva2 among them; lintian
# finds nothing the build machine's package does not have too. Then the
# window itself, under emulation on an X server: it opens, and its preview
# plays.
#   settings_package_test.sh DEB ARCH TRIPLET EMULATOR NATIVE_DEB
deb=$1
arch=$2
triplet=$3
emulator=$4
native_deb=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
. "$here/../install/installed_files.sh"
. "$here/deb_checks.sh"

check_package "$deb" "$native_deb" noctiva2-settings "$arch"
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's#^\./usr/##' | sort)
[ "$listed" = "$(settings_files)" ] ||
  fail "the package holds:$(diff <(settings_files) <(echo "$listed") | grep '^[<>]' | tr '\n' ' ')"

case "$arch" in
  arm64) machine=AArch64 ;;
  armhf) machine=ARM ;;
  *) machine=unknown ;;
esac
dpkg-deb -x "$deb" "$work/root"
window=$work/root/usr/bin/noctiva2-settings
readelf -h "$window" 2>/dev/null | grep -q "Machine: *$machine\$" ||
  fail "noctiva2-settings is not built for $machine"
check_libraries "$emulator" "$(loader_of "$window")" "$window"
grep -q "/$triplet/libgtk-4.so" "$work/libraries" || fail "noctiva2-settings does not load GTK 4"

check_depends "$deb" "$native_deb"
dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -qx " *noctiva2 (= $version)" ||
  fail "Depends does not name noctiva2 (= $version): $(dpkg-deb -f "$deb" Depends)"
check_lintian "$deb" "$native_deb" "$arch"

# The window on an X server of its own, with a session bus of its own, drawn
# by GTK's software renderer (emulated GL would take minutes a frame).
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x720x24 3>"$work/displayfd" 2>/dev/null &
server=$!
read -r -t 30 number <"$work/displayfd" || fail "Xvfb did not start"
mkdir -m 700 "$work/home" "$work/run"
setsid env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" DISPLAY=":$number" \
  GDK_BACKEND=x11 GSK_RENDERER=cairo dbus-run-session -- "$emulator" -L / "$window" \
  </dev/null >"$work/window.out" 2>&1 &
program=$!
# The window, its bus and the emulator: the process group setsid began.
end() {
  kill -- "-$program" "$server" 2>/dev/null
  wait "$program" "$server" 2>/dev/null
}
opened=
for _ in $(seq 240); do
  DISPLAY=":$number" xdotool search --onlyvisible --name '^Noctiva 2$' >/dev/null 2>&1 && opened=1 && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.5
done
if [ -z "$opened" ]; then
  fail "the window did not open: $(tail -n 5 "$work/window.out")"
else
  # Give it a few beats, then two looks 2 s apart: the preview has moved.
  sleep 5
  DISPLAY=":$number" import -window root "$work/one.png"
  sleep 2
  DISPLAY=":$number" import -window root "$work/two.png"
  [ "$(compare -metric AE "$work/one.png" "$work/two.png" null: 2>&1)" != 0 ] ||
    fail "the window's preview did not move in 2 s"
  kill -0 "$program" 2>/dev/null || fail "the window ended: $(tail -n 5 "$work/window.out")"
fi
end
finish "$arch settings package"
