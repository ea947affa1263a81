#!/usr/bin/env bash
# The release from end to end, too long for the test command: scripts/release
# in two fresh clones of the last commit (at two different paths) must give the
# same bytes for every download, and the source tarball, unpacked alone, must
# build with the README's CMake commands a noctiva2-render that knows its
# version. Prints the time each step took.
#   bench/release_check.sh [WORK_DIR]   (default: a new temporary folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(realpath -m "${1:-$(mktemp -d)}")
mkdir -p "$work"
version=$(sed -n 's/^project(noctiva2 VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
# Times a command on the terminal's output (fd 3), whatever its own output is sent to.
exec 3>&1
timed() {
  local started=$SECONDS
  "$@"
  echo "  $((SECONDS - started)) s" >&3
}

for clone in first second; do
  rm -rf "${work:?}/$clone"
  git clone -q "$root" "$work/$clone"
  echo "release in $work/$clone"
  timed "$work/$clone/scripts/release" >"$work/$clone.log" 2>&1 ||
    { echo "FAIL: scripts/release in $clone (see $work/$clone.log)"; exit 1; }
done
status=0
for file in $(cd "$work/first/dist" && ls); do
  if cmp -s "$work/first/dist/$file" "$work/second/dist/$file"; then
    echo "same bytes: $file"
  else
    echo "FAIL: $file differs between the two clones"
    status=1
  fi
done
(cd "$work/second/dist" && sha256sum -c SHA256SUMS)

rm -rf "$work/alone"
mkdir "$work/alone"
tar -xzf "$work/first/dist/noctiva2-$version.tar.gz" -C "$work/alone"
echo "the tarball built alone"
(
  cd "$work/alone/noctiva2-$version"
  scripts/setup run
  timed cmake -S . -B build -DNOCTIVA_TESTS=OFF -DNOCTIVA_PAINTER=OFF >/dev/null
  timed cmake --build build -j"$(nproc)" >"$work/alone.log" 2>&1
)
said=$("$work/alone/noctiva2-$version/build/noctiva2-render" --version)
echo "noctiva2-render --version: $said"
[ "$said" = "noctiva2-render $version" ] || { echo "FAIL: expected version $version"; status=1; }
exit "$status"
