#!/usr/bin/env bash
# Starts the built game in its runtime folder.
set -euo pipefail
build=${1:-build}
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo "No display found: Zenthra needs a graphical desktop. Without one, run it in a virtual display: xvfb-run -a make play"
  exit 1
fi
cd "$build/run"
exec ../zenthra
