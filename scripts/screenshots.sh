#!/usr/bin/env bash
# Draws the README's pictures from the built game into docs/screenshots, in a
# virtual X display when there is no display.
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
run=("$build/tools/screenshots/zenthra_screenshots" "$build/run" docs/screenshots)
if [[ -z ${DISPLAY:-} ]]; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}")
fi
"${run[@]}"
