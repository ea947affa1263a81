# What the tests of the packages cross-built for another architecture share.
# Needs checks.sh's `fail` and `work`.

# The package DEB and the build machine's NATIVE_DEB exist, and DEB is named
# and marked for ARCH; sets version. Ends the test when either is missing.
#   check_package DEB NATIVE_DEB PACKAGE ARCH
check_package() {
  local deb=$1 native_deb=$2 package=$3 arch=$4
  [ -f "$deb" ] || { echo "FAIL: no package at $deb"; exit 1; }
  [ -f "$native_deb" ] || { echo "FAIL: no package at $native_deb"; exit 1; }
  version=$(dpkg-deb -f "$deb" Version)
  [ "$(basename "$deb")" = "${package}_${version}_$arch.deb" ] ||
    fail "the package is named $(basename "$deb")"
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] ||
    fail "Architecture: $(dpkg-deb -f "$deb" Architecture), not $arch"
}

# The loader (program interpreter) the program FILE names.
loader_of() { readelf -l "$1" | sed -n 's/.*program interpreter: \(.*\)]/\1/p'; }

# FILE (a program or a module), listed by the architecture's LOADER under
# EMULATOR, finds every library it needs; the list is left in $work/libraries.
#   check_libraries EMULATOR LOADER FILE
check_libraries() {
  local emulator=$1 loader=$2 file=$3
  "$emulator" -L / "$loader" --list "$file" >"$work/libraries" 2>&1 ||
    fail "$file: its loader cannot list its libraries: $(head -c 300 "$work/libraries")"
  grep 'not found' "$work/libraries" && fail "$file misses libraries"
}

# The package names the Depends field of DEB lists, sorted.
depends() { dpkg-deb -f "$1" Depends | tr ',' '\n' | sed 's/(.*//; s/ //g' | grep . | sort; }

# DEB depends on the packages the build machine's NATIVE_DEB depends on (by
# name; with their own lowest versions), none of another architecture.
#   check_depends DEB NATIVE_DEB
check_depends() {
  [ "$(depends "$1")" = "$(depends "$2")" ] ||
    fail "Depends differ from the build machine's package:$(diff <(depends "$2") <(depends "$1") | grep '^[<>]' | tr '\n' ' ')"
  grep -q ':' <(depends "$1") && fail "Depends names another architecture: $(dpkg-deb -f "$1" Depends)"
}

# lintian finds no error in DEB, and no tag that the build machine's
# NATIVE_DEB does not carry too.
#   check_lintian DEB NATIVE_DEB ARCH
check_lintian() {
  local extra
  tags() { lintian --tag-display-limit 0 "$1" 2>/dev/null | grep -E '^[EWI]: ' | sed 's/^\([EWI]\): [^:]*: /\1: /' | sort -u; }
  tags "$2" >"$work/native-tags"
  tags "$1" >"$work/tags"
  grep '^E: ' "$work/tags" && fail "lintian reports errors"
  extra=$(comm -13 "$work/native-tags" "$work/tags")
  [ -z "$extra" ] || fail "lintian reports for $3 alone: $(tr '\n' ' ' <<<"$extra")"
}
