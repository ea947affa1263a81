# Helpers for the idle launcher's tests, on X and on Wayland: the launcher
# (noctiva2-idle, beside the saver) runs as an unprivileged user with a
# runtime folder and, unless the test gives one, a session bus of its own; the
# show it starts is its child. Needs lib.sh (WORK, STARTED, fail, wait_until).
# The launcher's user is the test's (use_test_user).
LAUNCHER=$(dirname "$SAVER")/noctiva2-idle
[ -x "$LAUNCHER" ] || fail "no noctiva2-idle beside $SAVER"
use_test_user
IDLE_USER=$TEST_USER
as_idle_user=("${as_test_user[@]}")
LAUNCHER_PID=
LAUNCHER_SESSION_PID=
IDLE_EXTRA_ENV=()

# A runtime folder and home of the launcher's user (XDG_RUNTIME_DIR, made when
# the test has none yet).
idle_folders() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$WORK/idle-run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    chown "$IDLE_USER" "$XDG_RUNTIME_DIR"
  fi
  if [ ! -d "$WORK/idle-home" ]; then
    mkdir -m 700 "$WORK/idle-home"
    chown "$IDLE_USER" "$WORK/idle-home"
  fi
}

# The launcher's environment: the display the test set, nothing of the caller's
# (but IDLE_EXTRA_ENV, an array of NAME=VALUE, when set).
idle_env() {
  local vars=(PATH="$PATH" HOME="$WORK/idle-home" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR"
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" "${IDLE_EXTRA_ENV[@]}")
  [ -n "${DISPLAY:-}" ] && vars+=(DISPLAY="$DISPLAY")
  [ -n "${WAYLAND_DISPLAY:-}" ] && vars+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY")
  [ -n "${IDLE_BUS:-}" ] && vars+=(DBUS_SESSION_BUS_ADDRESS="$IDLE_BUS")
  [ -n "${IDLE_SYSTEM_BUS:-}" ] && vars+=(DBUS_SYSTEM_BUS_ADDRESS="$IDLE_SYSTEM_BUS")
  env -i "${vars[@]}" "${as_idle_user[@]}" "$@"
}

# Starts the launcher with these arguments; on a session bus of its own unless
# IDLE_BUS names one. LAUNCHER_PID is the launcher itself, LAUNCHER_SESSION_PID
# the process to wait for (its status is the launcher's); LAUNCHER_BUS the bus.
start_launcher() {
  idle_folders
  rm -f "$WORK/launcher.pid" "$WORK/launcher.bus"
  cat >"$WORK/launcher.sh" <<'SCRIPT'
echo "$DBUS_SESSION_BUS_ADDRESS" >"$1.bus"
echo $$ >"$1.pid"
shift
exec "$@"
SCRIPT
  chmod 644 "$WORK/launcher.sh"
  : >"$WORK/launcher.err"
  chmod 666 "$WORK/launcher.err"
  touch "$WORK/launcher.pid" "$WORK/launcher.bus"
  chmod 666 "$WORK/launcher.pid" "$WORK/launcher.bus"
  if [ -n "${IDLE_BUS:-}" ]; then
    idle_env bash "$WORK/launcher.sh" "$WORK/launcher" "$LAUNCHER" "$@" \
      </dev/null >"$WORK/launcher.out" 2>"$WORK/launcher.err" &
  else
    idle_env dbus-run-session -- bash "$WORK/launcher.sh" "$WORK/launcher" "$LAUNCHER" "$@" \
      </dev/null >"$WORK/launcher.out" 2>"$WORK/launcher.err" &
  fi
  LAUNCHER_SESSION_PID=$!
  STARTED+=("$LAUNCHER_SESSION_PID")
  wait_until 30 eval '[ -s "$WORK/launcher.pid" ]' || fail "the launcher did not start"
  LAUNCHER_PID=$(cat "$WORK/launcher.pid")
  LAUNCHER_BUS=$(cat "$WORK/launcher.bus")
  STARTED+=("$LAUNCHER_PID")
}

# The show the launcher runs now, if any.
show_of_launcher() {
  local child
  for child in $(pgrep -P "$LAUNCHER_PID" 2>/dev/null); do
    [ "$(readlink "/proc/$child/exe" 2>/dev/null)" = "$(readlink -f "$SAVER")" ] &&
      echo "$child" && return 0
  done
  return 1
}
launcher_alive() {
  kill -0 "$LAUNCHER_PID" 2>/dev/null && [ "$(stat -c %U "/proc/$LAUNCHER_PID")" = "$IDLE_USER" ]
}

# True once the launcher watches its idle source: its loop's timer exists,
# made after the lock is taken and the source answered.
launcher_ready() { ls -l "/proc/$LAUNCHER_PID/fd" 2>/dev/null | grep -q 'timerfd'; }

# Waits up to `seconds` for the launcher to start a show; sets SHOW_PID.
wait_for_show() {
  local seconds=$1 what=$2
  wait_until "$seconds" eval 'SHOW_PID=$(show_of_launcher)' ||
    fail "$what: no show ($(cat "$WORK/launcher.err"))"
}

# The time now in microseconds, for no_show_for: taken just before an input,
# the launcher's idle time cannot have begun earlier, however slowly the
# input, the launcher's start and the checks come on a loaded machine.
now_us() { echo "${EPOCHREALTIME/./}"; }

# True when no show starts within `seconds` (a decimal number) of `from` (a
# now_us time; now when not given), the launcher running on. A show counts
# only when seen before the end, so a slow check never blames the launcher.
no_show_for() {
  local from=${2:-${EPOCHREALTIME/./}} end
  end=$((from + ${1%.*} * 1000000 + 10#$(printf '%-6s' "$([[ $1 == *.* ]] && echo "${1#*.}")" | tr ' ' 0)))
  while [ "${EPOCHREALTIME/./}" -lt "$end" ]; do
    if show_of_launcher >/dev/null; then
      [ "${EPOCHREALTIME/./}" -ge "$end" ]
      return
    fi
    launcher_alive || fail "the launcher ended: $(cat "$WORK/launcher.err")"
    sleep 0.1
  done
}

# SIGTERM ends the launcher with status 0, and the show it started with it.
end_launcher_by_sigterm() {
  kill -TERM "$LAUNCHER_PID"
  local status=0
  wait_until 30 eval '! kill -0 "$LAUNCHER_PID" 2>/dev/null' || fail "SIGTERM: the launcher runs on"
  wait "$LAUNCHER_SESSION_PID" || status=$?
  [ "$status" -eq 0 ] || fail "SIGTERM: status $status ($(cat "$WORK/launcher.err"))"
  if kill -0 "$SHOW_PID" 2>/dev/null; then fail "SIGTERM: the show runs on"; fi
}

# Types KEY once the show is on the screen: a key that comes while the show
# is still starting reaches no window of its, and the launcher leaves the
# first second of a show to it (input then is the tail of what came before).
key_to_show() {
  wait_until 30 has_window BackGround || fail "the show's window did not come up"
  xdotool key "$1"
}

# Waits for show `pid` to end.
# (The process id is a local of this function's: wait_until's own arguments
# are what "$1" would name inside it.)
wait_show_gone() {
  local pid=$1
  wait_until "$2" eval '! kill -0 "$pid" 2>/dev/null' || fail "$3: the show runs on"
}

# A program on the launcher's bus asking org.freedesktop.ScreenSaver
# (screensaver_client.py); saver_client sends it a command and sets CLIENT_ANSWER.
start_saver_client() {
  coproc SAVER_CLIENT {
    env -i PATH="$PATH" DBUS_SESSION_BUS_ADDRESS="$LAUNCHER_BUS" "${as_idle_user[@]}" \
      /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/screensaver_client.py" 2>"$WORK/client.err"
  }
  SAVER_CLIENT_ID=$SAVER_CLIENT_PID
  STARTED+=("$SAVER_CLIENT_ID")
  local line=
  read -r -t 30 line <&"${SAVER_CLIENT[0]}" || true
  [ "$line" = ready ] || fail "the bus client did not start: $(cat "$WORK/client.err")"
}
saver_client() {
  echo "$*" >&"${SAVER_CLIENT[1]}"
  read -r -t 30 CLIENT_ANSWER <&"${SAVER_CLIENT[0]}" ||
    fail "the bus client did not answer '$*': $(cat "$WORK/client.err")"
}
# Ends the client: its input closed, it leaves the bus.
stop_saver_client() {
  exec {SAVER_CLIENT[1]}>&-
  wait "$SAVER_CLIENT_ID" 2>/dev/null || true
}

# A system bus of the test's own with a stand-in for logind's session (the
# launcher asks /org/freedesktop/login1/session/auto for its LockedHint),
# unlocked; IDLE_SYSTEM_BUS is its address for the launcher, set_locked true
# or false locks and unlocks it.
start_logind_standin() {
  idle_folders
  IDLE_SYSTEM_BUS="unix:path=$XDG_RUNTIME_DIR/system-bus"
  env -i PATH="$PATH" "${as_idle_user[@]}" dbus-daemon --config-file=/usr/share/dbus-1/session.conf \
    --address="$IDLE_SYSTEM_BUS" --nofork >"$WORK/system-bus.log" 2>&1 &
  STARTED+=("$!")
  wait_until 30 test -S "$XDG_RUNTIME_DIR/system-bus" || fail "no system bus: $(cat "$WORK/system-bus.log")"
  env -i PATH="$PATH" DBUS_SYSTEM_BUS_ADDRESS="$IDLE_SYSTEM_BUS" ${DISPLAY:+DISPLAY="$DISPLAY"} \
    "${as_idle_user[@]}" \
    /usr/bin/python3 -m dbusmock --system org.freedesktop.login1 /org/freedesktop/login1/session/auto \
    org.freedesktop.login1.Session >"$WORK/logind.log" 2>&1 &
  STARTED+=("$!")
  wait_until 30 system_call org.freedesktop.DBus.Mock.AddProperty org.freedesktop.login1.Session \
    LockedHint '<false>' || fail "no logind stand-in: $(cat "$WORK/logind.log")"
}
system_call() {
  env -i PATH="$PATH" DBUS_SYSTEM_BUS_ADDRESS="$IDLE_SYSTEM_BUS" "${as_idle_user[@]}" \
    gdbus call --system -d org.freedesktop.login1 -o /org/freedesktop/login1/session/auto -m "$@" \
    >/dev/null 2>&1
}
set_locked() {
  system_call org.freedesktop.DBus.Properties.Set org.freedesktop.login1.Session LockedHint "<$1>" ||
    fail "the logind stand-in did not take LockedHint $1"
}
