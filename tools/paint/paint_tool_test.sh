#!/usr/bin/env bash
# The painter from outside: every failure is one line on stderr and a non-zero
# status, a bad command line or an unusable destination is refused before any
# painting, and a full disk never leaves a cut-off or temporary file behind.
# The destinations fail for root too (tests may run as root, which ignores
# permission bits): paths below a regular file, /proc/self, a device.
set -u
paint=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs the painter with the given arguments; leaves its status in $status.
run() {
  "$paint" "$@" >"$work/stdout" 2>"$work/stderr" </dev/null
  status=$?
}

# One line on stderr, nothing on stdout.
expect_one_line() {
  local what=$1
  [ "$(wc -l <"$work/stderr")" -eq 1 ] ||
    fail "'$what' wrote $(wc -l <"$work/stderr") lines on stderr: $(head -c 300 "$work/stderr")"
  [ -s "$work/stdout" ] && fail "'$what' wrote on stdout"
}

listing() { find "$work/files" | sort; }

# Bad command lines and destinations: status 2 and nothing made, at once.
# Painting takes many CPU seconds, so a CPU limit of two seconds shows that
# these are refused before it starts.
mkdir "$work/files"
touch "$work/files/plain.txt"
bad_lines=(
  ""
  "--frobnicate x"
  "--out"
  "--out ''"
  "--contact ''"
  "--preview ''"
  "--icons ''"
  "--out \$work/files/a \$work/files/b"
  "--contact \$work/files/sheet.png no-such-sheet"
  "--contact \$work/files/sheet.png logo extra"
  "--out \$work/files/plain.txt"
  "--out \$work/files/plain.txt/sub"
  "--preview \$work/files/plain.txt"
  "--preview \$work/files/plain.txt/sub"
  "--icons \$work/files/plain.txt"
  "--out /proc/self"
  "--preview /proc/self"
  "--preview /proc/self/previews"
  "--icons /proc/self"
  "--contact /proc/self"
  "--contact /proc/self/sheet.png"
  "--contact \$work/files"
  "--contact \$work/files/plain.txt/sheet.png"
  "--contact \$work/files/missing/sheet.png"
)
before=$(listing)
for line in "${bad_lines[@]}"; do
  eval "args=($line)"
  status=$(
    ulimit -t 2
    "$paint" "${args[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null
    echo $?
  )
  [ "$status" -eq 2 ] || fail "'$line' exited $status, not 2"
  expect_one_line "$line"
  [ "$(listing)" = "$before" ] && continue
  fail "'$line' left files: $(diff <(echo "$before") <(listing) | grep '^>' | tr '\n' ' ')"
  rm -rf "$work/files/a" "$work/files/sheet.png"
done
[ -e "$PWD/logo" ] && fail "a picture folder appeared in the current folder"

# A read-only folder, where a private read-only bind mount can be made (root
# with mount rights; chmod would not stop root). Skipped elsewhere.
mkdir "$work/readonly"
# Runs a command in a private mount namespace in which $work/readonly is read-only.
in_readonly() {
  unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"' \
    sh "$work/readonly" "$@"
}
readonly_lines=("--out \$work/readonly" "--out \$work/readonly/sub" "--preview \$work/readonly"
  "--contact \$work/readonly/sheet.png" "--icons \$work/readonly")
if in_readonly true >/dev/null 2>&1; then
  for line in "${readonly_lines[@]}"; do
    eval "args=($line)"
    status=0
    in_readonly "$paint" "${args[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null || status=$?
    [ "$status" -eq 2 ] || fail "'$line' on a read-only folder exited $status, not 2"
    expect_one_line "$line"
  done
  [ -z "$(ls -A "$work/readonly")" ] || fail "files made in the read-only folder"
else
  echo "no read-only bind mount here: the read-only folder cases are skipped"
fi

# A complete file: a bitmap as long as its header says, a PNG ending in IEND.
complete() {
  case $1 in
    *.bmp) [ "$(od -An -tu4 -j2 -N4 "$1" | tr -d ' ')" -eq "$(stat -c %s "$1")" ] ;;
    *.png) [ "$(tail -c 8 "$1" | head -c 4)" = IEND ] ;;
  esac
}

# Full disks: a file size limit stands in for --out and --preview (the
# largest pictures and every frame exceed it), /dev/full for --contact. Status
# 1, one line, what was written is whole, nothing temporary is left, and a file
# that was there keeps its contents.
echo "old sheet" >"$work/files/kept.png"
full_disk=(
  "--out \$work/files/pictures"
  "--preview \$work/files/previews"
  "--contact \$work/files/kept.png dorotabo"
  "--contact /dev/full"
)
for line in "${full_disk[@]}"; do
  eval "args=($line)"
  status=$(
    ulimit -f 40
    trap '' XFSZ
    "$paint" "${args[@]}" >"$work/stdout" 2>"$work/stderr" </dev/null
    echo $?
  )
  [ "$status" -eq 1 ] || fail "'$line' on a full disk exited $status, not 1"
  expect_one_line "$line"
done
[ "$(cat "$work/files/kept.png")" = "old sheet" ] || fail "a failed write lost the old contact sheet"
leftovers=$(find "$work/files" -name '.*' | tr '\n' ' ')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"
while IFS= read -r file; do
  complete "$file" || fail "cut-off file left: $file"
done < <(find "$work/files" \( -name '*.bmp' -o -name '*.png' \) ! -name kept.png)
[ -e "$work/files/pictures/dorotabo/back.bmp" ] && fail "the picture the disk had no room for is there"

# A contact sheet written whole replaces the old one.
run --contact "$work/files/kept.png" icons
[ "$status" -eq 0 ] || fail "--contact exited $status: $(head -c 300 "$work/stderr")"
[ -s "$work/stderr" ] && fail "--contact wrote on stderr"
complete "$work/files/kept.png" || fail "the contact sheet is not a whole PNG"

[ "$failures" -eq 0 ] && echo "painter: all checks passed"
exit $((failures > 0))
