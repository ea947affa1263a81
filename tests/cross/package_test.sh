#!/usr/bin/env bash
# A package cross-built for another architecture (arm64, armhf): named and
# marked for it; exactly the files the build machine's package holds, with the
# dialog module in the architecture's own library folder; every program and
# the module built for its processor and finding all their libraries (the
# architecture's loader, run under emulation, lists them); Depends computed for
# it, naming the same packages as the build machine's; lintian finds nothing
# the build machine's package does not have too.
#   package_test.sh DEB ARCH TRIPLET EMULATOR NATIVE_DEB
deb=$1
arch=$2
triplet=$3
emulator=$4
native_deb=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
. "$here/../install/installed_files.sh"
. "$here/deb_checks.sh"

check_package "$deb" "$native_deb" noctiva2 "$arch"

listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's#^\./usr/##' | sort)
expected=$(installed_files 1 "lib/$triplet")
[ "$listed" = "$expected" ] ||
  fail "the package holds:$(diff <(echo "$expected") <(echo "$listed") | grep '^[<>]' | tr '\n' ' ')"

# The processor each ELF file is built for, and the ABI's flags on armhf.
case "$arch" in
  arm64) machine=AArch64 flags= ;;
  armhf) machine=ARM flags='hard-float ABI' ;;
  *) machine=unknown flags= ;;
esac
dpkg-deb -x "$deb" "$work/root"
loader=$(loader_of "$work/root/usr/bin/noctiva2")
for file in usr/bin/noctiva2 usr/bin/noctiva2-render usr/libexec/xscreensaver/noctiva2-hack \
  "usr/lib/$triplet/noctiva2/noctiva2-dialog.so"; do
  header=$(readelf -h "$work/root/$file" 2>/dev/null)
  grep -q "Machine: *$machine\$" <<<"$header" || fail "$file is not built for $machine"
  [ -z "$flags" ] || grep -q "Flags:.*$flags" <<<"$header" || fail "$file is not built for the $flags"
  check_libraries "$emulator" "$loader" "$work/root/$file"
done
"$emulator" -L / "$work/root/usr/bin/noctiva2-render" --version >"$work/out" 2>&1
[ "$(cat "$work/out")" = "noctiva2-render ${version%-*}" ] ||
  fail "noctiva2-render --version: $(cat "$work/out")"
"$emulator" -L / "$work/root/usr/libexec/xscreensaver/noctiva2-hack" --version >"$work/out" 2>&1
[ "$(cat "$work/out")" = "noctiva2-hack ${version%-*}" ] ||
  fail "noctiva2-hack --version: $(cat "$work/out")"

# Depends: the packages of the architecture's libraries, by name the same as
# the build machine's (with their own lowest versions).
depends "$deb" | grep -qx libc6 || fail "Depends names no libc6: $(dpkg-deb -f "$deb" Depends)"
check_depends "$deb" "$native_deb"
for field in Recommends Suggests Section Description; do
  [ "$(dpkg-deb -f "$deb" "$field")" = "$(dpkg-deb -f "$native_deb" "$field")" ] ||
    fail "$field differs from the build machine's package"
done

check_lintian "$deb" "$native_deb" "$arch"
finish "$arch package"
