# The idle launcher's command line, with no display: --autostart writes the
# login entry (valid for desktop-file-validate) under XDG_CONFIG_HOME, or
# ~/.config, and nothing else, says where and how to undo it; --no-autostart
# removes it; a bad TIME or argument is one line and status 2 and writes
# nothing; a folder it cannot write is one line and status 1; with no display
# at all it says so in one line, status 1.
source "$(dirname "$0")/lib.sh"
LAUNCHER=$(readlink -f "$(dirname "$SAVER")/noctiva2-idle")
[ -x "$LAUNCHER" ] || fail "no noctiva2-idle beside $SAVER"

home="$WORK/home"
mkdir -p "$home"
# The launcher with only this environment.
idle() { env -i PATH="$PATH" HOME="$home" ASAN_OPTIONS="${ASAN_OPTIONS:-}" "$@" "$LAUNCHER" "${ARGS[@]}"; }
run() {
  STATUS=0
  idle "$@" >"$WORK/out" 2>"$WORK/err" || STATUS=$?
}
# Every file under the home folder, by path relative to it.
files() { (cd "$home" && find . -type f | sort); }

# Written where each environment says, and nothing else; the entry starts this
# launcher by its full path with its TIME, and says so.
while read -r config where after; do
  rm -rf "$home" && mkdir -p "$home"
  env_config=()
  [ "$config" = - ] || env_config=(XDG_CONFIG_HOME="$config")
  ARGS=(--autostart)
  [ "$after" = - ] || ARGS+=(--after "$after")
  expected_after=${after/-/10m}
  for round in 1 2; do
    run "${env_config[@]}"
    [ "$STATUS" -eq 0 ] || fail "--autostart with XDG_CONFIG_HOME=$config: status $STATUS: $(cat "$WORK/err")"
  done
  entry="$home/$where/autostart/noctiva2-idle.desktop"
  [ "$(files)" = "./$where/autostart/noctiva2-idle.desktop" ] ||
    fail "XDG_CONFIG_HOME=$config: files written: $(files)"
  desktop-file-validate "$entry" || fail "the autostart entry is not valid: $(cat "$entry")"
  grep -qxF "Exec=$LAUNCHER --after $expected_after" "$entry" ||
    fail "the entry's Exec line: $(grep Exec "$entry")"
  grep -qF "$entry" "$WORK/out" && grep -qF -- "--no-autostart" "$WORK/out" ||
    fail "--autostart did not say where and how to undo it: $(cat "$WORK/out")"
  [ -s "$WORK/err" ] && fail "--autostart wrote to stderr: $(cat "$WORK/err")"
  # Removed again, and only it.
  ARGS=(--no-autostart)
  run "${env_config[@]}"
  [ "$STATUS" -eq 0 ] && [ ! -e "$entry" ] || fail "--no-autostart: status $STATUS, $(files)"
  grep -qF "$entry" "$WORK/out" || fail "--no-autostart did not name the file: $(cat "$WORK/out")"
  [ -d "$home/$where/autostart" ] || fail "--no-autostart removed the autostart folder"
  run "${env_config[@]}"
  [ "$STATUS" -eq 0 ] || fail "--no-autostart without an entry: status $STATUS"
done <<CASES
- .config -
- .config 5m
$home/config config 90s
relative/config .config 2h
CASES

# Bad command lines: one line, status 2, nothing written.
rm -rf "$home" && mkdir -p "$home"
for args in "--after 10x" "--after 0s" "--after" "--autostart --after 1.5h" "--autostart --after 10h" \
  "/s" "--no-autostart --after 5m" "--autostart --no-autostart"; do
  read -r -a ARGS <<<"$args"
  run
  [ "$STATUS" -eq 2 ] || fail "'$args': status $STATUS"
  one_line "$WORK/err" '^noctiva2-idle: ' || fail "'$args' said: $(cat "$WORK/err")"
  [ -s "$WORK/out" ] && fail "'$args' wrote to stdout: $(cat "$WORK/out")"
  [ -z "$(files)" ] || fail "'$args' wrote $(files)"
done

# A configuration folder that cannot be made: one line, status 1, nothing left.
touch "$home/file"
ARGS=(--autostart)
run XDG_CONFIG_HOME="$home/file/config"
[ "$STATUS" -eq 1 ] || fail "unwritable folder: status $STATUS"
one_line "$WORK/err" '^noctiva2-idle: cannot write the autostart entry: ' ||
  fail "unwritable folder said: $(cat "$WORK/err")"
[ "$(files)" = ./file ] || fail "unwritable folder: files $(files)"

# Watching with no display and no bus: one line, status 1.
ARGS=(--after 5s)
run XDG_RUNTIME_DIR="$WORK"
[ "$STATUS" -eq 1 ] || fail "no display: status $STATUS"
one_line "$WORK/err" '^noctiva2-idle: nothing tells when the user is idle: ' ||
  fail "no display said: $(cat "$WORK/err")"
echo PASS
