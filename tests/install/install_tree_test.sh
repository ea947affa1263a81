#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: exactly the expected files (the
# settings window's when it is built), each one working: the programs answer
# --version (the saver, which takes no options, ends at once and silently), the daemon entries parse and start the
# installed display mode, the manual pages render without a warning. Installed
# again with DESTDIR, the entries name the prefix, not the staging folder.
#   install_tree_test.sh BUILD_DIR HACK_BUILT(0|1) LIBDIR SETTINGS_BUILT(0|1)
build=$1
hack_built=$2
libdir=$3
settings_built=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
. "$here/installed_files.sh"
[ "$hack_built" = 1 ] || echo "noctiva2-hack is not built: its files are not checked"

prefix="$work/prefix"
if ! cmake --install "$build" --prefix "$prefix" >/dev/null; then
  fail "cmake --install failed"
  finish "install tree"
fi
actual=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's#^\./##' | sort)
expected=$({
  installed_files "$hack_built" "$libdir"
  [ "$settings_built" = 1 ] && settings_files
} | sort)
[ "$actual" = "$expected" ] ||
  fail "installed files differ from the expected:$(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]' | tr '\n' ' ')"

export ASAN_OPTIONS=detect_leaks=0
version=$("$prefix/bin/noctiva2-render" --version) || fail "noctiva2-render --version failed"
[[ "$version" =~ ^noctiva2-render\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "noctiva2-render --version: $version"
"$prefix/bin/noctiva2-render" --ticks 2 --trace | grep -q '^present ' || fail "noctiva2-render does not run"
[[ "$("$prefix/bin/noctiva2-idle" --version)" =~ ^noctiva2-idle\ [0-9]+\.[0-9]+\.[0-9]+$ ]] ||
  fail "noctiva2-idle --version"
out=$(DISPLAY= timeout 10 "$prefix/bin/noctiva2" --version 2>&1)
[ $? -eq 0 ] && [ -z "$out" ] || fail "noctiva2 --version did not end at once and silently: $out"
ldd "$prefix/$libdir/noctiva2/noctiva2-dialog.so" | grep 'not found' &&
  fail "the dialog module misses libraries"
if [ "$settings_built" = 1 ]; then
  [[ "$("$prefix/bin/noctiva2-settings" --version)" =~ ^noctiva2-settings\ [0-9]+\.[0-9]+\.[0-9]+$ ]] ||
    fail "noctiva2-settings --version"
  check_settings_files "$prefix"
fi

# The manual pages, rendered as lintian does.
for page in "$prefix"/share/man/man*/*; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  name=$(basename "$page" .gz)
  man -l "$page" 2>/dev/null | grep -q "^NAME" || fail "$name does not render"
done

check_hack_entries() {
  local root=$1 hack_path=$2
  local hack="$root$hack_path"
  [ -x "$hack" ] || { fail "no display mode at $hack"; return; }
  [[ "$("$hack" --version)" =~ ^noctiva2-hack\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "noctiva2-hack --version"
  "$hack" --help | grep -q -- '--root' || fail "noctiva2-hack --help does not list --root"

  local xml="$root/${hack_path%/libexec/xscreensaver/noctiva2-hack}/share/xscreensaver/config/noctiva2-hack.xml"
  xmllint --noout "$xml" || fail "the settings description does not parse"
  [ "$(xmllint --xpath 'string(/screensaver/@name)' "$xml")" = "$(basename "$hack")" ] ||
    fail "the settings description does not name the installed command"
  [ "$(xmllint --xpath 'string(/screensaver/@_label)' "$xml")" = "Noctiva 2" ] || fail "label"
  [ "$(xmllint --xpath 'string(/screensaver/command/@arg)' "$xml")" = "--root" ] ||
    fail "the settings description does not start it with --root"

  local desktop="${xml%/xscreensaver/config/noctiva2-hack.xml}/applications/screensavers/noctiva2-hack.desktop"
  desktop-file-validate "$desktop" | grep -v ': hint: ' | grep . && fail "desktop-file-validate"
  grep -qx "Exec=$hack_path --root" "$desktop" || fail "Exec: $(grep ^Exec= "$desktop")"
  grep -qx "TryExec=$hack_path" "$desktop" || fail "TryExec: $(grep ^TryExec= "$desktop")"
  grep -qx "Categories=Screensaver;" "$desktop" || fail "Categories"

  local saver="$root${hack_path%/xscreensaver/noctiva2-hack}/xsecurelock/saver_noctiva2"
  [ -x "$saver" ] || fail "the xsecurelock saver is not executable"
  sh -n "$saver" || fail "the xsecurelock saver does not parse"
  grep -qx "exec $hack_path --root" "$saver" || fail "the xsecurelock saver does not start $hack_path"
}

if [ "$hack_built" = 1 ]; then
  check_hack_entries "" "$prefix/libexec/xscreensaver/noctiva2-hack"
  # Staged for a package: the entries name the final place.
  DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null || fail "DESTDIR install"
  check_hack_entries "$work/stage" /usr/libexec/xscreensaver/noctiva2-hack
fi

finish "install tree"
