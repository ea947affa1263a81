#!/usr/bin/env bash
# The release's downloads as tools/release/release_files.py writes them from
# the built packages, Windows saver and web page: two runs give the same bytes;
# the checksums hold; the page is the one built; the Windows zip holds the
# saver as built and the licence and
# instructions with Windows line ends; the tarball holds exactly the committed
# files; the package's copyright file names the licence; a wrong input (a
# package missing, misnamed or holding another architecture's build or the
# other package) writes nothing. (bench/release_check.sh runs the whole scripts/release twice, in two
# clones, and builds the tarball alone; that takes too long for here.)
#   release_test.sh SOURCE DEB SETTINGS_DEB [SCR [PAGE [DEB...]]]
# DEB and SETTINGS_DEB are the build machine's packages (amd64) noctiva2 and
# noctiva2-settings, the others both for arm64 and armhf; without
# SETTINGS_DEB, SCR, PAGE or those packages, stand-in files.
source_dir=$1
deb=$2
settings_deb=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
release=(python3 "$source_dir/tools/release/release_files.py" --source "$source_dir")

git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 ||
  { echo "not a git checkout: a release is made from commits"; exit 77; }
[ -f "$deb" ] || { echo "FAIL: no package at $deb"; exit 1; }
scr=${4:-}
if [ -z "$scr" ] || [ ! -f "$scr" ]; then
  scr="$work/Noctiva2.SCR"
  head -c 70000 /dev/urandom >"$scr"
fi
page=${5:-}
if [ -z "$page" ] || [ ! -f "$page" ]; then
  page="$work/noctiva2.html"
  printf '<!DOCTYPE html>\n<title>Noctiva 2</title>\n' >"$page"
fi
version=$(sed -n 's/^project(noctiva2 VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
# The release's packages, as PACKAGE_ARCH: the ones given, or stand-ins
# holding nothing but their control fields.
released=(noctiva2_amd64 noctiva2_arm64 noctiva2_armhf
  noctiva2-settings_amd64 noctiva2-settings_arm64 noctiva2-settings_armhf)
declare -A package_for=([noctiva2_amd64]="$deb")
[ -f "$settings_deb" ] && package_for[noctiva2-settings_amd64]=$settings_deb
for given in "${@:6}"; do
  [ -f "$given" ] && package_for[$(dpkg-deb --show --showformat='${Package}_${Architecture}' "$given")]=$given
done
deb_names=()
# A package for an architecture the release has none for, made as the
# stand-ins are, for a wrong input below.
for key in "${released[@]}" noctiva2_i386; do
  name=${key%_*}
  arch=${key##*_}
  [ "$key" = noctiva2_i386 ] || deb_names+=("${name}_${version}-1_$arch.deb")
  [ -n "${package_for[$key]:-}" ] && continue
  mkdir -p "$work/stand-in-$key/DEBIAN" "$work/stand-ins"
  printf 'Package: %s\nVersion: %s-1\nArchitecture: %s\nMaintainer: Noctiva Project <noctiva2@noctiva.invalid>\nDescription: stand-in\n' \
    "$name" "$version" "$arch" >"$work/stand-in-$key/DEBIAN/control"
  package_for[$key]="$work/stand-ins/${name}_${version}-1_$arch.deb"
  dpkg-deb --root-owner-group --build "$work/stand-in-$key" "${package_for[$key]}" >/dev/null ||
    fail "cannot make a stand-in package for $key"
done
debs=()
for key in "${released[@]}"; do debs+=(--deb "${package_for[$key]}"); done
zip_name=noctiva2-$version-windows.zip
tar_name=noctiva2-$version.tar.gz
page_name=noctiva2-$version.html

"${release[@]}" "${debs[@]}" --scr "$scr" --page "$page" --dist "$work/one" >/dev/null ||
  fail "the first run failed"
"${release[@]}" "${debs[@]}" --scr "$scr" --page "$page" --dist "$work/two" >/dev/null ||
  fail "the second run failed"
for file in "${deb_names[@]}" "$zip_name" "$page_name" "$tar_name" SHA256SUMS; do
  [ -f "$work/one/$file" ] || fail "no $file"
  cmp -s "$work/one/$file" "$work/two/$file" || fail "$file differs between two runs"
done
[ "$(ls -A "$work/one" | wc -l)" -eq 10 ] || fail "dist holds other than the ten files: $(ls -A "$work/one")"
(cd "$work/one" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not check"
[ "$(awk '{ print $2 }' "$work/one/SHA256SUMS" | sort | tr '\n' ' ')" = \
  "$(printf '%s\n' "${deb_names[@]}" "$zip_name" "$page_name" "$tar_name" | sort | tr '\n' ' ')" ] ||
  fail "SHA256SUMS lists: $(awk '{ print $2 }' "$work/one/SHA256SUMS" | tr '\n' ' ')"
for key in "${released[@]}"; do
  cmp -s "${package_for[$key]}" "$work/one/${key%_*}_${version}-1_${key##*_}.deb" ||
    fail "the $key package is not the one built"
done
cmp -s "$page" "$work/one/$page_name" || fail "the web page is not the one built"

# The Windows zip: its three files, the saver as built, text with CRLF only,
# every member stamped with the last commit's time and stored as rw-r--r--.
python3 - "$work/one/$zip_name" "$scr" "$source_dir/LICENSE" "$version" \
  "$(git -C "$source_dir" log -1 --format=%ct HEAD)" <<'PY' || fail "the Windows zip"
import sys, time, zipfile
path, scr, licence, version, stamp = sys.argv[1:]
bad = []
with zipfile.ZipFile(path) as archive:
    names = archive.namelist()
    if names != ["LICENSE.txt", "Noctiva2.SCR", "README.txt"]:
        bad.append(f"members {names}")
    if archive.read("Noctiva2.SCR") != open(scr, "rb").read():
        bad.append("Noctiva2.SCR is not the saver built")
    for name in ("LICENSE.txt", "README.txt"):
        text = archive.read(name)
        if text.count(b"\n") != text.count(b"\r\n") or not text.endswith(b"\r\n"):
            bad.append(f"{name} has line ends other than CRLF")
    if archive.read("LICENSE.txt") != open(licence, "rb").read().replace(b"\n", b"\r\n"):
        bad.append("LICENSE.txt is not LICENSE")
    readme = archive.read("README.txt").decode()
    if f"Version {version}." not in readme or "@" in readme or "Install" not in readme:
        bad.append("README.txt lacks the version or the installation")
    when = time.gmtime(int(stamp) // 2 * 2)[:6]  # zip counts seconds in twos
    for info in archive.infolist():
        if info.date_time != when:
            bad.append(f"{info.filename} stamped {info.date_time}, not {when}")
        if info.create_system != 3 or info.external_attr >> 16 != 0o100644:
            bad.append(f"{info.filename} stored with mode {info.external_attr >> 16:o}, not 100644")
for line in bad:
    print("FAIL:", line)
sys.exit(1 if bad else 0)
PY

# The tarball: the committed files under noctiva2-VERSION/, and nothing else.
tar -tzf "$work/one/$tar_name" | grep -v '/$' >"$work/listed"
git -C "$source_dir" ls-tree -r --name-only HEAD | sed "s#^#noctiva2-$version/#" | sort >"$work/committed"
sort -o "$work/listed" "$work/listed"
cmp -s "$work/listed" "$work/committed" ||
  fail "the tarball's files differ from the committed ones: $(diff "$work/committed" "$work/listed" | grep '^[<>]' | head -5 | tr '\n' ' ')"
[ "$(tar -tvzf "$work/one/$tar_name" | awk '{ print $2 }' | sort -u)" = root/root ] ||
  fail "the tarball's files are not all owned by root"

# The package's copyright file: machine-readable, the MIT (Expat) licence.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/noctiva2/copyright >"$work/copyright" ||
  fail "the package has no copyright file"
head -1 "$work/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
grep -qx 'License: Expat' "$work/copyright" || fail "the copyright file does not name the Expat licence"
grep -q 'All rights reserved' "$work/copyright" && fail "the copyright file still reserves all rights"

# A wrong input: one line, status 1, nothing written. The cases: a package
# misnamed, the saver or the page absent, a package missing, one given twice,
# the amd64 build under the arm64 package's name, the settings package missing,
# noctiva2 under its name, or one for an architecture the release has none for.
cp "$deb" "$work/noctiva2.deb"
mkdir "$work/wrong"
cp "$deb" "$work/wrong/noctiva2_${version}-1_arm64.deb"
cp "$deb" "$work/wrong/noctiva2-settings_${version}-1_amd64.deb"
amd64="--deb $deb --deb ${package_for[noctiva2-settings_amd64]}"
arm_settings="--deb ${package_for[noctiva2-settings_arm64]} --deb ${package_for[noctiva2-settings_armhf]}"
arm="--deb ${package_for[noctiva2_arm64]} --deb ${package_for[noctiva2_armhf]} $arm_settings"
for case in "--deb $work/noctiva2.deb --deb ${package_for[noctiva2-settings_amd64]} $arm --scr $scr --page $page" \
  "$amd64 $arm --scr $work/absent.SCR --page $page" \
  "$amd64 $arm --scr $scr --page $work/absent.html" \
  "$amd64 --deb ${package_for[noctiva2_arm64]} $arm_settings --scr $scr --page $page" \
  "$amd64 $arm --deb ${package_for[noctiva2_armhf]} --scr $scr --page $page" \
  "$amd64 --deb $work/wrong/noctiva2_${version}-1_arm64.deb --deb ${package_for[noctiva2_armhf]} $arm_settings --scr $scr --page $page" \
  "--deb $deb $arm --scr $scr --page $page" \
  "--deb $deb --deb $work/wrong/noctiva2-settings_${version}-1_amd64.deb $arm --scr $scr --page $page" \
  "$amd64 $arm --deb ${package_for[noctiva2_i386]} --scr $scr --page $page"; do
  status=0
  # shellcheck disable=SC2086
  "${release[@]}" $case --dist "$work/bad" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "'$case': status $status"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q '^release_files: ' "$work/err" ||
    fail "'$case': said $(cat "$work/err")"
  [ -z "$(ls -A "$work/bad" 2>/dev/null)" ] || fail "'$case': wrote $(ls -A "$work/bad")"
done
finish release
