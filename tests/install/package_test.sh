#!/usr/bin/env bash
# The Debian package: lintian finds no error; it holds exactly the installed
# files; installed with dpkg -i, its programs run from /usr and their manual
# pages are found; removed again, nothing of it remains. It installs into the
# real system, so it needs root (or sudo without a password) and leaves a
# noctiva2 already installed on this machine alone (the test is skipped).
#   package_test.sh DEB HACK_BUILT(0|1) LIBDIR
deb=$1
hack_built=$2
libdir=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
. "$here/installed_files.sh"
skip=77

[ -f "$deb" ] || { echo "FAIL: no package at $deb"; exit 1; }
[ "$hack_built" = 1 ] || echo "noctiva2-hack is not built: its files are not checked"

lintian --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
grep '^E: ' "$work/lintian" && fail "lintian reports errors"

listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's#^\./usr/##' | sort)
[ "$listed" = "$(installed_files "$hack_built" "$libdir")" ] ||
  fail "the package holds:$(diff <(installed_files "$hack_built" "$libdir") <(echo "$listed") | grep '^[<>]' | tr '\n' ' ')"
dpkg-deb -f "$deb" Recommends | grep -q fonts-ipafont-mincho || fail "the Mincho font is not recommended"
dpkg-deb -f "$deb" Depends | grep -q libc6 || fail "no library dependencies"

# Installing needs root; without it the rest is skipped.
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if sudo -n true 2>/dev/null; then sudo=(sudo -n); else
    echo "not root and no sudo: the package is not installed"
    [ "$failures" -eq 0 ] && exit $skip || exit 1
  fi
fi
if dpkg-query -W -f='${Status}' noctiva2 2>/dev/null | grep -q 'ok installed'; then
  echo "noctiva2 is installed on this machine: left alone, the package is not installed"
  [ "$failures" -eq 0 ] && exit $skip || exit 1
fi

# dpkg refuses at once while another apt or dpkg runs; wait for it, as apt-get's
# DPkg::Lock::Timeout does.
dpkg_waiting() {
  local waited=0
  until "${sudo[@]}" dpkg "$@" >"$work/dpkg" 2>&1; do
    if ! grep -q 'lock' "$work/dpkg" || [ "$waited" -ge 900 ]; then
      cat "$work/dpkg"
      return 1
    fi
    sleep 2
    waited=$((waited + 2))
  done
}

# What the package would create that is not here before it.
new_paths=()
while read -r path; do
  [ -e "$path" ] || new_paths+=("$path")
done < <(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's#^\.##; s#/$##' | grep .)

installed=0
remove() {
  [ "$installed" = 1 ] && dpkg_waiting --purge noctiva2
  installed=0
}
trap 'remove; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP

if dpkg_waiting -i "$deb"; then
  installed=1
  /usr/bin/noctiva2-render --ticks 2 --trace >"$work/trace" || fail "installed noctiva2-render failed"
  grep -q '^tick 2 ' "$work/trace" || fail "installed noctiva2-render: no second tick"
  # Every program names the package's version.
  version=$(dpkg-deb -f "$deb" Version)
  version=${version%-*}
  [ "$(/usr/bin/noctiva2-render --version)" = "noctiva2-render $version" ] ||
    fail "noctiva2-render --version: $(/usr/bin/noctiva2-render --version)"
  [ -x /usr/bin/noctiva2 ] || fail "no /usr/bin/noctiva2"
  [ "$(/usr/bin/noctiva2-idle --version)" = "noctiva2-idle $version" ] ||
    fail "noctiva2-idle --version: $(/usr/bin/noctiva2-idle --version)"
  for program in /usr/bin/noctiva2 /usr/bin/noctiva2-idle /usr/bin/noctiva2-render \
    "/usr/$libdir/noctiva2/noctiva2-dialog.so"; do
    ldd "$program" | grep 'not found' && fail "$program misses libraries"
  done
  pages=(noctiva2-render noctiva2 noctiva2-idle)
  if [ "$hack_built" = 1 ]; then
    /usr/libexec/xscreensaver/noctiva2-hack --help | grep -q -- '--root' ||
      fail "installed noctiva2-hack --help"
    [ "$(/usr/libexec/xscreensaver/noctiva2-hack --version)" = "noctiva2-hack $version" ] ||
      fail "noctiva2-hack --version: $(/usr/libexec/xscreensaver/noctiva2-hack --version)"
    pages+=(noctiva2-hack)
  fi
  for page in "${pages[@]}"; do
    man -w "$page" >/dev/null 2>&1 || fail "man does not find $page"
  done
else
  fail "dpkg -i failed"
fi

remove || fail "dpkg --purge failed"
dpkg-query -W -f='${Status}' noctiva2 2>/dev/null | grep -q 'ok installed' && fail "still installed"
for path in "${new_paths[@]}"; do
  [ -e "$path" ] && fail "$path remains after removal"
done

finish "package"
