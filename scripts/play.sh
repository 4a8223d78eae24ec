#!/usr/bin/env bash
# Starts the built game in its runtime folder; with --check-display, only
# says whether there is a display to start it on.
set -euo pipefail
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "No display found: Zenthra needs a graphical desktop. Without one, run it in a virtual display: xvfb-run -a make play"
  exit 1
fi
[[ ${1:-} == --check-display ]] && exit 0
build=${1:-build}
shift || true
# A recording's file is named from where make was started; the game runs in
# the runtime folder.
args=("$@")
if [[ ${#args[@]} == 2 && ${args[1]} != /* && -n ${args[1]} ]]; then
  args[1]=$PWD/${args[1]}
fi

# Enter on the game-over or won screen ends the game with -1, as a fatal
# error does; the note the game leaves tells the two apart, so that a
# player's own end is reported as the normal end it is. Any other status is
# passed on with the game's own line: 1 when the display went away.
note=$(mktemp)
trap 'rm -f -- "$note"' EXIT
cd "$build/run"
status=0
ZENTHRA_END_FILE=$note ../zenthra "${args[@]}" || status=$?
case $status:$(cat -- "$note") in
  255:game-over) echo "zenthra: game over; the game ended normally" ;;
  255:won) echo "zenthra: you won; the game ended normally" ;;
  *) exit "$status" ;;
esac
