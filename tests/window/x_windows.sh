# Questions about the windows on a virtual X server, asked with xdotool as a
# person would look: which window bears a title, and whether it has the focus.

# The id of the viewable top-level window with exactly this title, if any.
window_id() {
  local title=$1 id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
has_window() { window_id "$1" >/dev/null; }

# True when the window with this title is shown and has the keyboard focus, so
# that keys typed now reach it.
has_focus() {
  local id
  id=$(window_id "$1") || return 1
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ]
}
