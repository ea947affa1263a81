#!/usr/bin/env bash
# The Debian packages noctiva2 and, when built, noctiva2-settings: lintian
# finds no error in either; each holds exactly its installed files; noctiva2
# pulls in no GTK, noctiva2-settings depends on exactly this noctiva2, and its
# desktop entry, metainfo and icons check. Installed with apt, their programs
# run from /usr and their manual pages are found; removed again, nothing of
# them remains. Installing touches the real system, so it needs root (or sudo
# without a password) and leaves a noctiva2 already installed on this machine
# alone (the test is skipped).
#   package_test.sh DEB HACK_BUILT(0|1) LIBDIR [SETTINGS_DEB]
deb=$1
hack_built=$2
libdir=$3
settings_deb=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
. "$here/installed_files.sh"
skip=77

[ -f "$deb" ] || { echo "FAIL: no package at $deb"; exit 1; }
[ -z "$settings_deb" ] || [ -f "$settings_deb" ] || { echo "FAIL: no package at $settings_deb"; exit 1; }
[ "$hack_built" = 1 ] || echo "noctiva2-hack is not built: its files are not checked"
debs=("$deb")
[ -n "$settings_deb" ] && debs+=("$settings_deb")

for package in "${debs[@]}"; do
  lintian --tag-display-limit 0 "$package" >"$work/lintian" 2>&1
  grep '^E: ' "$work/lintian" && fail "lintian reports errors in $(basename "$package")"
done

listing() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sed 's#^\./usr/##' | sort; }
listed=$(listing "$deb")
[ "$listed" = "$(installed_files "$hack_built" "$libdir")" ] ||
  fail "the package holds:$(diff <(installed_files "$hack_built" "$libdir") <(echo "$listed") | grep '^[<>]' | tr '\n' ' ')"
dpkg-deb -f "$deb" Recommends | grep -q fonts-ipafont-mincho || fail "the Mincho font is not recommended"
dpkg-deb -f "$deb" Depends | grep -q libc6 || fail "no library dependencies"
dpkg-deb -f "$deb" Depends | grep -E 'libgtk|libadwaita' && fail "noctiva2 depends on GTK"
version=$(dpkg-deb -f "$deb" Version)

if [ -n "$settings_deb" ]; then
  listed=$(listing "$settings_deb")
  [ "$listed" = "$(settings_files)" ] ||
    fail "noctiva2-settings holds:$(diff <(settings_files) <(echo "$listed") | grep '^[<>]' | tr '\n' ' ')"
  depends=$(dpkg-deb -f "$settings_deb" Depends | tr ',' '\n' | sed 's/^ *//')
  grep -qxF "noctiva2 (= $version)" <<<"$depends" ||
    fail "noctiva2-settings does not depend on noctiva2 (= $version): $depends"
  for library in libgtk-4-1 libadwaita-1-0; do
    grep -q "^$library " <<<"$depends" || fail "noctiva2-settings does not depend on $library"
  done
  [ "$(dpkg-deb -f "$settings_deb" Version Section Priority)" = \
    "$(printf 'Version: %s\nSection: x11\nPriority: optional' "$version")" ] ||
    fail "noctiva2-settings: $(dpkg-deb -f "$settings_deb" Version Section Priority | tr '\n' ' ')"
  [ "$(dpkg-deb -f "$settings_deb" Description | head -n 1)" != "$(dpkg-deb -f "$deb" Description | head -n 1)" ] ||
    fail "noctiva2-settings has noctiva2's description"
  dpkg-deb -x "$settings_deb" "$work/settings"
  check_settings_files "$work/settings/usr"
fi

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

# What the packages would create that is not here before them.
new_paths=()
while read -r path; do
  [ -e "$path" ] || new_paths+=("$path")
done < <(for package in "${debs[@]}"; do dpkg-deb -c "$package"; done |
  awk '{ print $6 }' | sed 's#^\.##; s#/$##' | grep . | sort -u)
# Purged in the order that keeps dependencies whole.
packages=(noctiva2)
[ -n "$settings_deb" ] && packages=(noctiva2-settings noctiva2)

installed=0
remove() {
  [ "$installed" = 1 ] && dpkg_waiting --purge "${packages[@]}"
  installed=0
}
trap 'remove; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP

# apt installs from the files as a user would, waiting for another apt or dpkg.
install_files=()
for package in "${debs[@]}"; do install_files+=("$(realpath "$package")"); done
# A half-done install is purged as well.
installed=1
if "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
  --no-install-recommends "${install_files[@]}" >"$work/apt" 2>&1; then
  /usr/bin/noctiva2-render --ticks 2 --trace >"$work/trace" || fail "installed noctiva2-render failed"
  grep -q '^tick 2 ' "$work/trace" || fail "installed noctiva2-render: no second tick"
  # Every program names the package's version.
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
  if [ -n "$settings_deb" ]; then
    [ "$(/usr/bin/noctiva2-settings --version)" = "noctiva2-settings $version" ] ||
      fail "noctiva2-settings --version: $(/usr/bin/noctiva2-settings --version)"
    ldd /usr/bin/noctiva2-settings | grep 'not found' && fail "noctiva2-settings misses libraries"
    pages+=(noctiva2-settings)
  fi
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
  fail "apt-get install failed: $(tail -n 5 "$work/apt")"
fi

remove || fail "dpkg --purge failed"
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' && fail "$package still installed"
done
for path in "${new_paths[@]}"; do
  [ -e "$path" ] && fail "$path remains after removal"
done

finish "packages"
