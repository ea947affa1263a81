#!/usr/bin/env bash
# scripts/run without an X display: one line on stderr and status 1 before it
# installs or builds anything (apt-get, sudo and cmake are stand-ins here that
# only note being called).
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tests/checks.sh"

mkdir "$work/bin"
for tool in apt-get sudo cmake dpkg-query; do
  printf '#!/bin/sh\necho %s >>"%s/called"\n' "$tool" "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
for display in "" "unset"; do
  if [ "$display" = unset ]; then
    env -u DISPLAY PATH="$work/bin:$PATH" "$root/scripts/run" /s 2>"$work/stderr"
  else
    DISPLAY="" PATH="$work/bin:$PATH" "$root/scripts/run" /s 2>"$work/stderr"
  fi
  status=$?
  [ "$status" -eq 1 ] || fail "DISPLAY $display: status $status"
  [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "DISPLAY $display: stderr: $(cat "$work/stderr")"
  [ -e "$work/called" ] && fail "DISPLAY $display: called $(tr '\n' ' ' <"$work/called")"
  rm -f "$work/called"
done

finish "scripts/run without a display"
