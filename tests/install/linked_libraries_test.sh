#!/usr/bin/env bash
# The show's programs load none of the about dialog's libraries: neither
# noctiva2 nor noctiva2-hack nor the idle launcher noctiva2-idle needs cairo,
# pango, glib, fontconfig, freetype, harfbuzz, pixman, Xlib or libpng, directly
# (readelf -d) or through another library (ldd); only the dialog module does,
# and it exports one name.
#   linked_libraries_test.sh NOCTIVA2 NOCTIVA2_HACK DIALOG_MODULE NOCTIVA2_IDLE
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
module=$3
dialog_libraries='lib(cairo|pango|pangocairo|pangoft2|harfbuzz|freetype|fontconfig|glib|gobject|gio|gmodule|pixman|X11|Xext|Xrender|png|expat|selinux|mount|blkid)[-.]'

for program in "$1" "$2" "$4"; do
  name=$(basename "$program")
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ -n "$needed" ] || fail "$name: readelf -d lists no libraries"
  for library in $(grep -E "^$dialog_libraries" <<<"$needed"); do
    fail "$name needs $library"
  done
  for library in $(ldd "$program" | awk '{ print $1 }' | grep -E "^$dialog_libraries"); do
    grep -qxF "$library" <<<"$needed" || fail "$name loads $library through another library"
  done
done

# The module itself does need them (so that the names above are the right ones).
readelf -d "$module" | grep -qE "\[libpangocairo-1\.0\.so" || fail "the dialog module does not need pangocairo"
readelf -d "$module" | grep -qE "\[libcairo\.so" || fail "the dialog module does not need cairo"
exported=$(nm -D --defined-only "$module" | awk '$2 ~ /^[TDBR]$/ { print $3 }' | grep -v '^_' | sort)
[ "$exported" = noctiva2_dialog_functions ] || fail "the dialog module exports: $(echo $exported)"
finish "linked libraries"
