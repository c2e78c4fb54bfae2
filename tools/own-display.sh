#!/usr/bin/env bash
# Runs one command on an X display of its own: a fresh Xvfb that lives as
# long as the command does. Tests that read back their window's pixels or
# drive it with X events then run side by side, with no other window to
# cover theirs or take its focus. CTest runs every suite that opens windows
# through this (game_tests(... WINDOWS) in cmake/Subsystem.cmake).
#   tools/own-display.sh command [args...]
set -uo pipefail

xvfb_pid=
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
  fi
}
trap stop_xvfb EXIT
trap 'exit 143' TERM INT HUP

# Xvfb picks a free display number itself and writes it once it takes
# connections. Another Xvfb starting at the same moment can still win a
# number, so a failed start is tried again.
display=
for attempt in 1 2 3; do
  coproc XVFB { exec Xvfb -displayfd 1 -nolisten tcp -screen 0 1280x1024x24 2>/dev/null; }
  xvfb_pid=$XVFB_PID
  number=
  read -r -t 30 -u "${XVFB[0]}" number || true
  eval "exec ${XVFB[0]}<&- ${XVFB[1]}>&-"
  if [[ "$number" =~ ^[0-9]+$ ]]; then
    display=":$number"
    break
  fi
  stop_xvfb
done
if [ -z "$display" ]; then
  echo "own-display.sh: Xvfb did not start" >&2
  exit 1
fi

DISPLAY="$display" "$@"
status=$?
stop_xvfb
exit "$status"
