#!/usr/bin/env bash
# Runs the benchmark once in the runtime folder, in a virtual X display when
# there is none. LP_NUM_THREADS (llvmpipe's rasteriser threads) defaults to 2,
# the CPU of a player without a graphics card; arguments go to the benchmark.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
shift || true
export LP_NUM_THREADS=${LP_NUM_THREADS-2}
[[ -z $LP_NUM_THREADS ]] && unset LP_NUM_THREADS
run=("$build/bench/zenthra_bench" "$@")
if [[ -z ${DISPLAY:-} ]]; then
  run=(xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}")
fi
cd "$build/run"
"${run[@]}" </dev/null
