#!/usr/bin/env bash
# Starts Quelvar on this desktop. On a machine without a display it shows
# that the program works all the same: it runs it on a virtual X server,
# presses Start, and saves a screenshot of the running window.
set -euo pipefail
. "$(dirname "$0")/lib/display.sh"

program=$(realpath "${1:?usage: run-quelvar.sh PATH-TO-QUELVAR}")
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

echo "No display here: running Quelvar on a virtual X server, pressing Start and saving a screenshot."
display=$(free_display 90)

shot="$(pwd)/build/quelvar-running.png"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
app=
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
wait_for_display "$display"

export DISPLAY=$display
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
"$program" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quelvar$' | head -n 1)
# "Start" is the first command on the menu bar.
xdotool mousemove --window "$window" 20 8 click 1
sleep 2
import -window "$window" "$shot"
echo "Quelvar is running; screenshot: $shot"
