#!/usr/bin/env bash
# Runs every test of a build, in a virtual X display when there is no display.
set -euo pipefail
build=${1:-build}
jobs=${JOBS:-$(nproc)}
run=(ctest --test-dir "$build" --output-on-failure -j "$jobs")
# Without -noreset the X server resets whenever its last client leaves, and a
# test that connects just then finds no display.
if [[ -z ${DISPLAY:-} ]]; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "${run[@]}")
fi
"${run[@]}" </dev/null
