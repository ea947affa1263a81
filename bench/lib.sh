# What the benchmarks of the programs on screens share: the programs built in
# Release without sanitizers (in build-saver-bench/, or $BUILD_DIR), a private
# work folder and one display server at a time, ended with the script.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-saver-bench}

# Builds the named programs.
build_programs() {
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DNOCTIVA_TESTS=OFF \
    -DNOCTIVA_SANITIZE=OFF >/dev/null
  cmake --build "$build" --target "$@" -j2 >/dev/null
}

# Builds the named programs as they were before bitmaps in greys took one byte
# per pixel (the parent of the commit that brought it), for the memory
# benchmarks to measure beside the current ones: the sources checked out in
# build-saver-bench-32bit/source, built in build-saver-bench-32bit/ (or
# $WIDE_BUILD_DIR). Sets wide_build.
build_wide_programs() {
  wide_build=${WIDE_BUILD_DIR:-$root/build-saver-bench-32bit}
  local commit source=$wide_build/source
  commit=$(git -C "$root" log --format=%H -S GreyRow -- platform/raster.h | tail -n 1)
  [ -n "$commit" ] || { echo "the grey bitmaps' commit is not in this history" >&2; exit 1; }
  mkdir -p "$wide_build"
  if [ ! -e "$source/CMakeLists.txt" ]; then
    rm -rf "$source"
    git -C "$root" archive --prefix=source/ "$commit^" | tar -x -C "$wide_build"
  fi
  cmake -S "$source" -B "$wide_build/build" -DCMAKE_BUILD_TYPE=Release -DNOCTIVA_TESTS=OFF \
    -DNOCTIVA_SANITIZE=OFF >/dev/null
  cmake --build "$wide_build/build" --target "$@" -j2 >/dev/null
  wide_build=$wide_build/build
}

work=$(mktemp -d)
server_pid=
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
  fi
}
cleanup() {
  stop_server
  rm -rf "$work"
}
trap cleanup EXIT

# Plays a program for `seconds` on a new Xvfb with one screen of SIZE (WxH) and
# DEPTH bits, blue-grey with the pointer in its corner, and prints the line of
# figures bench/screen_watch.py measures; the server ends with it.
#   watch_on_xvfb SIZE DEPTH NAME PROGRAM [ARGUMENT]...
watch_on_xvfb() {
  local size=$1 depth=$2 name=$3 number
  shift 3
  rm -f "$work/displayfd"
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${size}x$depth" 3>"$work/displayfd" \
    2>/dev/null &
  server_pid=$!
  read -r -t 30 number <"$work/displayfd"
  DISPLAY=":$number" xsetroot -solid '#336699'
  DISPLAY=":$number" xdotool mousemove 0 0
  DISPLAY=":$number" python3 "$root/bench/screen_watch.py" "$seconds" "$server_pid" "$name" \
    "$size" "$@"
  stop_server
}

# The user the measured programs run as: the caller, or an unprivileged one
# when run as root (compositors refuse root), who reaches its runtime folder
# through the work folder. Sets user and as_user, the command prefix.
bench_user() {
  user=$(id -un)
  as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    user=noctiva2-test
    id -u "$user" >/dev/null 2>&1 ||
      useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
    as_user=(setpriv "--reuid=$user" "--regid=$(id -g "$user")" --init-groups --)
  fi
  chmod 711 "$work"
}

# Starts a headless sway (pixman renderer) as the measured programs' user (see
# bench_user), on runtime folder RUN (made when missing), with an output of
# each SIZE (WxH); its log is $work/sway.log. Sets server_pid, and exports
# XDG_RUNTIME_DIR, WAYLAND_DISPLAY and SWAYSOCK for the programs and swaymsg.
#   start_headless_sway RUN SIZE...
start_headless_sway() {
  local run=$1 n=1 size i
  shift
  if [ ! -d "$run" ]; then
    mkdir -m 700 "$run"
    chown "$user" "$run"
  fi
  {
    echo "xwayland disable"
    for size in "$@"; do
      echo "output HEADLESS-$n mode --custom $size"
      n=$((n + 1))
    done
  } >"$work/sway.conf"
  chmod 644 "$work/sway.conf"
  env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$run" WLR_BACKENDS=headless \
    WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "${as_user[@]}" sway -c "$work/sway.conf" \
    </dev/null >"$work/sway.log" 2>&1 &
  server_pid=$!
  for i in $(seq 300); do
    ls "$run"/sway-ipc.*.sock >/dev/null 2>&1 && [ -S "$run/wayland-1" ] && break
    sleep 0.1
  done
  export XDG_RUNTIME_DIR=$run WAYLAND_DISPLAY=wayland-1
  SWAYSOCK=$(ls "$run"/sway-ipc.*.sock)
  export SWAYSOCK
  # Outputs beyond the first are made now and sized by the configuration's lines.
  for ((i = 2; i <= $#; i++)); do
    swaymsg create_output >/dev/null
    swaymsg "output HEADLESS-$i mode --custom ${!i}" >/dev/null
  done
}
