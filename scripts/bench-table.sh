#!/usr/bin/env bash
# The scaling table of docs/performance.md: median frame time for each window size and
# projectile count, with two rasteriser threads and with llvmpipe's default.
set -euo pipefail
build=${1:-build}
here=$(dirname "$0")
median() { awk '$1 == "BENCH" && $2 == "frame_ms_median" { print $3 }'; }
row() {
  local two all
  two=$(LP_NUM_THREADS=2 "$here/bench.sh" "$build" "$@" | median)
  all=$(LP_NUM_THREADS= "$here/bench.sh" "$build" "$@" | median)
  echo "| $* | $two | $all |"
}
echo "| run | frame ms, LP_NUM_THREADS=2 | frame ms, llvmpipe default threads |"
echo "|---|---|---|"
for size in 640x480 800x600 1280x720 1920x1080; do
  row --size "$size"
done
for count in 0 100 1000; do
  row --size 800x600 --projectiles "$count"
done
