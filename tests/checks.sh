# The common start of the shell tests that count their failures: a private
# work folder, removed at the end; `fail` notes a failure and goes on; `finish`
# reports and ends with status 1 when anything failed.
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
finish() {
  [ "$failures" -eq 0 ] && echo "$1: all checks passed"
  exit $((failures > 0))
}
